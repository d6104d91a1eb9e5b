// entry_points.h - the six host services and the module's wrappers around them.
//
// The module never calls a service directly: each wrapper calls the service when its slot
// is set and returns its result unchanged, and returns 0 (null) when the slot is empty.
#pragma once

#include "module/host_sdk.h"

void StoreEntryPoints(PFN_GETSMBIOSSTRUCTURE pfnGetStructure, PFN_GETSMBIOSSTRUCTUREBYHANDLE pfnGetByHandle,
                      PFN_GETSMBIOSVERSION pfnGetVersion, PFN_CTENTRYPOINT4 pfnEntry4, PFN_CTENTRYPOINT5 pfnEntry5,
                      PFN_CTENTRYPOINT6 pfnEntry6);

const BYTE* GetSmbiosStructure(int nType, int nInstance);
const BYTE* GetSmbiosStructureByHandle(int nHandle);
int GetSmbiosVersion(BYTE* pMajor, BYTE* pMinor);
int CTEntryPoint4(const char* pszText1, const char* pszText2, int nValue);
int CTEntryPoint5(int a, int b, int c, int d, int e);
int CTEntryPoint6(int a, int b, int c, int d, int e);

// GetSmbiosVersion with two scratch bytes: nonzero when the host serves SMBIOS.
int IsSmbiosAvailable();
// Given the start of a structure's string set, the address of the next structure.
const BYTE* SkipSmbiosStrings(const BYTE* pStrings);
