// exports.cpp - the five exported operations. No C++ exception ever leaves them.
#include <cstdio>

#include "module/host_sdk.h"
#include "memory/memory_info.h"
#include "qlnram_version.h"
#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/entry_points.h"
#include "module/dll/memory_request.h"
#include "module/dll/module_state.h"

CInfoItem* GetMemoryInfoWith(const MemoryInfoReadings& readings) {
    try {
        WriteDebugLog("        Memory Information");
        WriteDebugLog("    Memory Size");
        CInfoItem* pRoot = HoldNewRootItem();
        FillMemoryInfoWith(readings, pRoot);
        return pRoot;
    } catch (...) {
        // Out of memory half way: the host gets what was built so far (the root, if any).
        return g_pRootItem;
    }
}

extern "C" {

const char* __cdecl GetExtDLLVersion() {
    char szVersion[32];
    std::snprintf(szVersion, sizeof szVersion, "%d.%d.%d.%d", QLNRAM_VERSION_MAJOR, QLNRAM_VERSION_MINOR,
                  QLNRAM_VERSION_PATCH, QLNRAM_VERSION_BUILD);
    return HoldVersionText(szVersion);
}

CInfoItem* __cdecl GetMemoryInfo() { return GetMemoryInfoWith(SystemMemoryInfoReadings()); }

int __cdecl SetCTEntryPoint(PFN_GETSMBIOSSTRUCTURE pfnGetStructure, PFN_GETSMBIOSSTRUCTUREBYHANDLE pfnGetByHandle,
                            PFN_GETSMBIOSVERSION pfnGetVersion, PFN_CTENTRYPOINT4 pfnEntry4,
                            PFN_CTENTRYPOINT5 pfnEntry5, PFN_CTENTRYPOINT6 pfnEntry6) {
    StoreEntryPoints(pfnGetStructure, pfnGetByHandle, pfnGetVersion, pfnEntry4, pfnEntry5, pfnEntry6);
    return 1;
}

void __cdecl StartDLL() {
    // A second start without a stop frees the tree still held instead of leaking it.
    try {
        HoldNewRootItem();
    } catch (...) {
        // The module then holds no tree (HoldNewRootItem left it so).
    }
    WriteDebugLog("QLNRAM.DLL Start DLL");
}

void __cdecl StopDLL() {
    WriteDebugLog("QLNRAM.DLL Stop DLL");
    // The display texts kept since the first request go with the module's last tree.
    FreeDisplayTexts();
    if (g_pRootItem == nullptr) return;
    WriteDebugLog("QLNRAM.DLL Clear All Memory");
    try {
        FreeRootItem();
    } catch (...) {
        // Freeing allocates nothing; this only keeps the promise that nothing leaves.
    }
}

}  // extern "C"
