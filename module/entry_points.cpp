// entry_points.cpp - the entry-point slots and their wrappers.
#include "module/entry_points.h"

namespace {
// Keeps six host-supplied function pointers in file-local slots, null until the host sets them.
// StoreEntryPoints replaces them all in one call, and each wrapper tests its slot anew at every
// call, so the order of calls matters: the same request can find nothing before the store and
// succeed after it.
PFN_GETSMBIOSSTRUCTURE g_pfnGetSmbiosStructure;
PFN_GETSMBIOSSTRUCTUREBYHANDLE g_pfnGetSmbiosStructureByHandle;
PFN_GETSMBIOSVERSION g_pfnGetSmbiosVersion;
PFN_CTENTRYPOINT4 g_pfnCTEntryPoint4;
PFN_CTENTRYPOINT5 g_pfnCTEntryPoint5;
PFN_CTENTRYPOINT6 g_pfnCTEntryPoint6;
}  // namespace

// A null argument empties its slot, even one that an earlier call had filled.
void StoreEntryPoints(PFN_GETSMBIOSSTRUCTURE pfnGetStructure, PFN_GETSMBIOSSTRUCTUREBYHANDLE pfnGetByHandle,
                      PFN_GETSMBIOSVERSION pfnGetVersion, PFN_CTENTRYPOINT4 pfnEntry4, PFN_CTENTRYPOINT5 pfnEntry5,
                      PFN_CTENTRYPOINT6 pfnEntry6) {
    g_pfnGetSmbiosStructure = pfnGetStructure;
    g_pfnGetSmbiosStructureByHandle = pfnGetByHandle;
    g_pfnGetSmbiosVersion = pfnGetVersion;
    g_pfnCTEntryPoint4 = pfnEntry4;
    g_pfnCTEntryPoint5 = pfnEntry5;
    g_pfnCTEntryPoint6 = pfnEntry6;
}

const BYTE* GetSmbiosStructure(int nType, int nInstance) {
    return g_pfnGetSmbiosStructure != nullptr ? g_pfnGetSmbiosStructure(nType, nInstance) : nullptr;
}

const BYTE* GetSmbiosStructureByHandle(int nHandle) {
    return g_pfnGetSmbiosStructureByHandle != nullptr ? g_pfnGetSmbiosStructureByHandle(nHandle) : nullptr;
}

int GetSmbiosVersion(BYTE* pMajor, BYTE* pMinor) {
    return g_pfnGetSmbiosVersion != nullptr ? g_pfnGetSmbiosVersion(pMajor, pMinor) : 0;
}

int CTEntryPoint4(const char* pszText1, const char* pszText2, int nValue) {
    return g_pfnCTEntryPoint4 != nullptr ? g_pfnCTEntryPoint4(pszText1, pszText2, nValue) : 0;
}

int CTEntryPoint5(int a, int b, int c, int d, int e) {
    return g_pfnCTEntryPoint5 != nullptr ? g_pfnCTEntryPoint5(a, b, c, d, e) : 0;
}

int CTEntryPoint6(int a, int b, int c, int d, int e) {
    return g_pfnCTEntryPoint6 != nullptr ? g_pfnCTEntryPoint6(a, b, c, d, e) : 0;
}

// The version bytes are dropped; the service's return value alone decides.
int IsSmbiosAvailable() {
    BYTE nMajor = 0;
    BYTE nMinor = 0;
    return GetSmbiosVersion(&nMajor, &nMinor);
}

// The set ends at two zero bytes in a row, which must be present: for 'A', 0, 'B', 0, 0 the scan
// stops at index 3 and index 5 is returned.
const BYTE* SkipSmbiosStrings(const BYTE* pStrings) {
    const BYTE* p = pStrings;
    while (!(p[0] == 0 && p[1] == 0)) ++p;
    return p + 2;
}
