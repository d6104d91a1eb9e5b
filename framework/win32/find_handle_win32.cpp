// find_handle_win32.cpp - CFindHandle over FindFirstFileA, FindNextFileA and FindClose.
#include "framework/win32/find_handle.h"

// Runs one file search at a time: First drops any earlier search and delivers the first match,
// then Next steps on until it returns false.
bool CFindHandle::First(const char* pszPattern, WIN32_FIND_DATAA* pData) {
    Close();
    m_hFind = FindFirstFileA(pszPattern, pData);
    return m_hFind != INVALID_HANDLE_VALUE;
}

bool CFindHandle::Next(WIN32_FIND_DATAA* pData) {
    return m_hFind != INVALID_HANDLE_VALUE && FindNextFileA(m_hFind, pData) != 0;
}

void CFindHandle::Close() {
    if (m_hFind != INVALID_HANDLE_VALUE) FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
}
