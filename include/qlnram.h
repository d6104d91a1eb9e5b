// qlnram.h - what a host compiles against to load QLNRAM.DLL: the exports, the types of the
// six host services it hands over, and the information item it gets back.
#pragma once

#include "framework/types.h"
#include "items/info_item.h"

// Host services ("CT entry points"), all cdecl. The SMBIOS structure pointers point at the
// structure's header (type, length, handle) with its string set directly after the
// formatted area; they stay owned by the host.
typedef const BYTE*(__cdecl* PFN_GETSMBIOSSTRUCTURE)(int nType, int nInstance);
typedef const BYTE*(__cdecl* PFN_GETSMBIOSSTRUCTUREBYHANDLE)(int nHandle);
typedef int(__cdecl* PFN_GETSMBIOSVERSION)(BYTE* pMajor, BYTE* pMinor);
typedef int(__cdecl* PFN_CTENTRYPOINT4)(const char* pszText1, const char* pszText2, int nValue);
typedef int(__cdecl* PFN_CTENTRYPOINT5)(int, int, int, int, int);
typedef int(__cdecl* PFN_CTENTRYPOINT6)(int, int, int, int, int);

// The exports, by undecorated name, ordinals 1 to 5.
extern "C" {
const char* __cdecl GetExtDLLVersion();
CInfoItem* __cdecl GetMemoryInfo();
int __cdecl SetCTEntryPoint(PFN_GETSMBIOSSTRUCTURE pfnGetStructure, PFN_GETSMBIOSSTRUCTUREBYHANDLE pfnGetByHandle,
                            PFN_GETSMBIOSVERSION pfnGetVersion, PFN_CTENTRYPOINT4 pfnEntry4,
                            PFN_CTENTRYPOINT5 pfnEntry5, PFN_CTENTRYPOINT6 pfnEntry6);
void __cdecl StartDLL();
void __cdecl StopDLL();
}

// Types of the exports, for GetProcAddress.
typedef const char*(__cdecl* PFN_GETEXTDLLVERSION)();
typedef CInfoItem*(__cdecl* PFN_GETMEMORYINFO)();
typedef int(__cdecl* PFN_SETCTENTRYPOINT)(PFN_GETSMBIOSSTRUCTURE, PFN_GETSMBIOSSTRUCTUREBYHANDLE, PFN_GETSMBIOSVERSION,
                                         PFN_CTENTRYPOINT4, PFN_CTENTRYPOINT5, PFN_CTENTRYPOINT6);
typedef void(__cdecl* PFN_STARTDLL)();
typedef void(__cdecl* PFN_STOPDLL)();
