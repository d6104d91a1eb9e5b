// find_handle.h - CFindHandle: a FindFirstFileA search that closes itself.
#pragma once

#include "framework/win32.h"

class CFindHandle {
public:
    CFindHandle() = default;
    ~CFindHandle() { Close(); }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;

    // FindFirstFileA; false when nothing matches (the search is then closed).
    bool First(const char* pszPattern, WIN32_FIND_DATAA* pData);
    // FindNextFileA; false at the end.
    bool Next(WIN32_FIND_DATAA* pData);
    void Close();

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
};
