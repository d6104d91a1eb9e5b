// debug_log_win32.cpp - routing of debug log lines to the host's receivers.
#include "module/debug_log.h"

#include "framework/win32/library.h"

namespace {

typedef int(__cdecl* PFN_LOGLINE)(const char* pszLine);
typedef int(__cdecl* PFN_MESSAGELOG)(int nValue);

// Calls the named export of the library (when it has it) with one argument and releases the
// library again at once. Returns the release result.
template <class PFN, class ARG>
int CallAndRelease(CLibrary& library, const char* pszExport, ARG arg) {
    if (PFN pfn = library.Export<PFN>(pszExport)) pfn(arg);
    return library.Free();
}

PFN_DEBUGLOGWRITER g_pfnLogWriter = nullptr;

}  // namespace

PFN_DEBUGLOGWRITER SetDebugLogWriter(PFN_DEBUGLOGWRITER pfnWriter) {
    const PFN_DEBUGLOGWRITER pfnPrevious = g_pfnLogWriter;
    g_pfnLogWriter = pfnWriter;
    return pfnPrevious;
}

int WriteDebugLog(const char* pszLine) {
    if (pszLine == nullptr) pszLine = "";
    if (g_pfnLogWriter != nullptr) return g_pfnLogWriter(pszLine);
    // A core library that loads but lacks the export swallows the line: the host executable
    // is tried only when the core library is absent.
    CLibrary core;
    if (core.Load("QLCMCORE.DLL")) return CallAndRelease<PFN_LOGLINE>(core, "QLCMOutputLogDebug", pszLine);
    CLibrary host;
    if (!host.Load("QLNCHECK.EXE")) return 0;
    return CallAndRelease<PFN_LOGLINE>(host, "OutputLogDebug", pszLine);
}

int WriteMessageLog(int nValue) {
    CLibrary host;
    if (!host.Load("QLNCHECK.EXE")) return 0;
    return CallAndRelease<PFN_MESSAGELOG>(host, "MessageLog", nValue);
}
