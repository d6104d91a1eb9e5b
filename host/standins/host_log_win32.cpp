// host_log_win32.cpp - the core library passes each line on to the host's own log, as the
// real core library does: the host program's "HostLogLine" export, when the running
// program has one (a test program has none).
#include "host/standins/host_log.h"

#include "framework/win32.h"

void PassToHostLog(const char* pszLine) {
    typedef void(__cdecl * PFN_HOSTLOGLINE)(const char* pszLine);
    // The running program's own image: found, not loaded, so nothing is released.
    const HMODULE hProgram = GetModuleHandleA(nullptr);
    const PFN_HOSTLOGLINE pfn =
        reinterpret_cast<PFN_HOSTLOGLINE>(reinterpret_cast<void*>(GetProcAddress(hProgram, "HostLogLine")));
    if (pfn != nullptr) pfn(pszLine);
}
