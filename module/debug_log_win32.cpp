// debug_log_win32.cpp - routing of debug log lines to the host's receivers.
#include "module/debug_log.h"

#include "framework/win32.h"

namespace {

typedef int(__cdecl* PFN_LOGLINE)(const char* pszLine);
typedef int(__cdecl* PFN_MESSAGELOG)(int nValue);

// Calls the named export of the named library with one argument; the library is released
// again at once. Returns the release result, 0 when the library could not be loaded.
template <class PFN, class ARG>
int CallHostExport(const char* pszLibrary, const char* pszExport, ARG arg) {
    HMODULE hLibrary = LoadLibraryA(pszLibrary);
    if (hLibrary == nullptr) return 0;
    PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(hLibrary, pszExport)));
    if (pfn != nullptr) pfn(arg);
    return FreeLibrary(hLibrary);
}

}  // namespace

int WriteDebugLog(const char* pszLine) {
    if (pszLine == nullptr) pszLine = "";
    // A core library that loads but lacks the export swallows the line: the host executable
    // is tried only when the core library is absent.
    HMODULE hCore = LoadLibraryA("QLCMCORE.DLL");
    if (hCore != nullptr) {
        PFN_LOGLINE pfn = reinterpret_cast<PFN_LOGLINE>(reinterpret_cast<void*>(GetProcAddress(hCore, "QLCMOutputLogDebug")));
        if (pfn != nullptr) pfn(pszLine);
        return FreeLibrary(hCore);
    }
    return CallHostExport<PFN_LOGLINE>("QLNCHECK.EXE", "OutputLogDebug", pszLine);
}

int WriteMessageLog(int nValue) { return CallHostExport<PFN_MESSAGELOG>("QLNCHECK.EXE", "MessageLog", nValue); }
