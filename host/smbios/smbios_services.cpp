// smbios_services.cpp - the host services over the served table.
#include "host/smbios/smbios_services.h"

namespace {
// Answers the module's SMBIOS queries from one table, held in this pointer. ServeSmbiosTable sets
// it and the three query callbacks read it on each call, so a table can be replaced, or withdrawn
// with null, without installing the callbacks again. The pointer does not own the table, which
// must outlive its use here.
const SmbiosTable* g_pServedTable = nullptr;
}

void ServeSmbiosTable(const SmbiosTable* pTable) { g_pServedTable = pTable; }

const BYTE* __cdecl ServeGetSmbiosStructure(int nType, int nInstance) {
    return g_pServedTable != nullptr ? g_pServedTable->FindByType(nType, nInstance) : nullptr;
}

const BYTE* __cdecl ServeGetSmbiosStructureByHandle(int nHandle) {
    return g_pServedTable != nullptr ? g_pServedTable->FindByHandle(nHandle) : nullptr;
}

int __cdecl ServeGetSmbiosVersion(BYTE* pMajor, BYTE* pMinor) {
    // Without a table the outputs stay untouched; with one, the caller may pass null for either
    // part it does not need.
    if (g_pServedTable == nullptr) return 0;
    if (pMajor != nullptr) *pMajor = static_cast<BYTE>(g_pServedTable->Major());
    if (pMinor != nullptr) *pMinor = static_cast<BYTE>(g_pServedTable->Minor());
    return 1;
}

// The module has no use for entry points 4 to 6; the host answers them with 0.
int __cdecl ServeCTEntryPoint4(const char*, const char*, int) { return 0; }
int __cdecl ServeCTEntryPoint5(int, int, int, int, int) { return 0; }
int __cdecl ServeCTEntryPoint6(int, int, int, int, int) { return 0; }

int InstallSmbiosServices(PFN_SETCTENTRYPOINT pfnSetCTEntryPoint) {
    return pfnSetCTEntryPoint(&ServeGetSmbiosStructure, &ServeGetSmbiosStructureByHandle, &ServeGetSmbiosVersion,
                              &ServeCTEntryPoint4, &ServeCTEntryPoint5, &ServeCTEntryPoint6);
}
