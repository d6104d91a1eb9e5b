// host_exports.cpp - the exports of the stand-in host QLNCHECK.EXE: its debug log and
// message log receivers.
#include "host/qlncheck/host_exports.h"

#include <cstdio>

#include "framework/win32.h"
#include "host/standins/log_receiver.h"

bool g_bEchoLogToStderr = false;

extern "C" __declspec(dllexport) int __cdecl OutputLogDebug(const char* pszLine) {
    RecordLogLine("QLNCHECK", pszLine);
    if (g_bEchoLogToStderr) {
        // Only when running as the host program, where the C runtime is up.
        std::fflush(stdout);
        std::fprintf(stderr, "log: %s\n", pszLine != nullptr ? pszLine : "");
        std::fflush(stderr);
    }
    return 1;
}

extern "C" __declspec(dllexport) int __cdecl MessageLog(int nValue) {
    char szLine[32];
    wsprintfA(szLine, "MessageLog %d", nValue);
    RecordLogLine("QLNCHECK", szLine);
    return 1;
}
