// library_win32.cpp - CLibrary over LoadLibraryA and FreeLibrary.
#include "framework/win32/library.h"

// Holds at most one library: loading frees the previous one first, even when the new load then
// fails.
bool CLibrary::Load(const char* pszName) {
    Free();
    m_hModule = LoadLibraryA(pszName);
    return m_hModule != nullptr;
}

BOOL CLibrary::Free() {
    if (m_hModule == nullptr) return 0;
    const BOOL bResult = FreeLibrary(m_hModule);
    m_hModule = nullptr;
    return bResult;
}
