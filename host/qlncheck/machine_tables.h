// machine_tables.h - the Win32 side of reading the machine's own SMBIOS tables.
#pragma once

#include <vector>

#include "host/smbios/smbios_table.h"

// True under Wine (ntdll exports wine_get_version), whose firmware table call answers with a
// made-up table that holds no memory records.
bool IsRunningOnWine();

// The answer of GetSystemFirmwareTable('RSMB', 0); false where the call is missing or fails.
bool ReadFirmwareSmbios(std::vector<SmbiosTable::Byte>* pData);
