// smbios_services.h - the six host services (CT entry points) answered from one table.
#pragma once

#include "host/smbios/smbios_table.h"
#include "module/host_sdk.h"

// The table the services answer from; null makes every service answer "nothing".
void ServeSmbiosTable(const SmbiosTable* pTable);

const BYTE* __cdecl ServeGetSmbiosStructure(int nType, int nInstance);
const BYTE* __cdecl ServeGetSmbiosStructureByHandle(int nHandle);
int __cdecl ServeGetSmbiosVersion(BYTE* pMajor, BYTE* pMinor);
int __cdecl ServeCTEntryPoint4(const char* pszText1, const char* pszText2, int nValue);
int __cdecl ServeCTEntryPoint5(int a, int b, int c, int d, int e);
int __cdecl ServeCTEntryPoint6(int a, int b, int c, int d, int e);

// Hands the six services to a module's SetCTEntryPoint.
int InstallSmbiosServices(PFN_SETCTENTRYPOINT pfnSetCTEntryPoint);
