// driver_system_win32.cpp - the environment expansion and language names of driver items.
#include "fileinfo/driver_system.h"
#include "framework/win32.h"

// Wraps two ANSI system calls around fixed buffers, falling back to the unexpanded entry or an
// empty name.
CString ExpandDriverEntry(const char* pszEntry) {
    char szExpanded[261] = {0};
    const DWORD n = ExpandEnvironmentStringsA(pszEntry, szExpanded, sizeof szExpanded);
    // The returned count includes the terminating zero, so 261 still fits; 0 means failure.
    return n != 0 && n <= sizeof szExpanded ? CString(szExpanded) : CString(pszEntry);
}

CString LanguageNativeName(WORD wLanguage) {
    char szName[1024] = {0};
    if (GetLocaleInfoA(MAKELCID(wLanguage, SORT_DEFAULT), LOCALE_SNATIVELANGNAME, szName, sizeof szName) == 0)
        return CString();
    return CString(szName);
}
