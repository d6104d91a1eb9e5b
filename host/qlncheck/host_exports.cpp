// host_exports.cpp - the exports of the stand-in host QLNCHECK.EXE: its debug log and
// message log receivers, and its own log that the core library passes lines to.
#include "host/qlncheck/host_exports.h"

#include <cstdio>

#include "framework/win32.h"
#include "host/standins/log_receiver.h"

bool g_bEchoLogToStderr = false;

// The host's own log: with --log each line is shown on stderr. The core library passes its
// lines on here too.
extern "C" __declspec(dllexport) void __cdecl HostLogLine(const char* pszLine) {
    if (!g_bEchoLogToStderr) return;
    // Only when running as the host program, where the C runtime is up.
    std::fflush(stdout);
    std::fprintf(stderr, "log: %s\n", pszLine != nullptr ? pszLine : "");
    std::fflush(stderr);
}

extern "C" __declspec(dllexport) int __cdecl OutputLogDebug(const char* pszLine) {
    RecordLogLine("QLNCHECK", pszLine);
    HostLogLine(pszLine);
    return 1;
}

extern "C" __declspec(dllexport) int __cdecl MessageLog(int nValue) {
    char szLine[32];
    wsprintfA(szLine, "MessageLog %d", nValue);
    RecordLogLine("QLNCHECK", szLine);
    return 1;
}
