// table_source.h - where the stand-in host's SMBIOS table comes from: a file, the machine's
// own firmware tables, or the built-in sample.
#pragma once

#include <string>
#include <vector>

#include "host/qlncheck/host_options.h"
#include "host/smbios/smbios_table.h"

// Reads a whole file; false, with one line in *pError, when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<SmbiosTable::Byte>* pBytes, std::string* pError);

// A file given by the user: a `dmidecode --dump-bin` file, or with bRaw a bare structure
// table of the given version.
bool LoadTableFile(const std::string& path, bool bRaw, int nMajor, int nMinor, SmbiosTable* pTable,
                   std::string* pError);

// What GetSystemFirmwareTable('RSMB') answers: a header (calling method, major, minor,
// DMI revision, a dword table length) and the table.
bool LoadFirmwareTable(const std::vector<SmbiosTable::Byte>& data, SmbiosTable* pTable, std::string* pError);

// What Linux shows in /sys/firmware/dmi/tables: the entry point ("_SM_", "_SM3_" or a bare
// "_DMI_"), which gives the version, and the structure table.
bool LoadSysfsTable(const std::vector<SmbiosTable::Byte>& entryPoint, std::vector<SmbiosTable::Byte> table,
                    SmbiosTable* pTable, std::string* pError);

// The table the host serves, with its hidden types applied. *pSource names it for the user
// ("FILE (2.3, 42 structures)"); *pNotes gets a line for each machine source passed over and
// for each fault of the served table that was passed over (its source, then the fault).
// False, with one line in *pError, only when the user's file is unusable. *pbMachine (when
// given) tells whether the table is the machine's own.
bool SelectSmbiosTable(const HostOptions& options, SmbiosTable* pTable, std::string* pSource,
                       std::vector<std::string>* pNotes, std::string* pError, bool* pbMachine = nullptr);
