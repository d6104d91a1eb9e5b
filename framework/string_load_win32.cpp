// string_load_win32.cpp - CString::LoadString: a text of the module's string table.
#include <utility>

#include "framework/app.h"
#include "framework/string.h"
#include "framework/win32.h"

// The string table is stored in UTF-16; the module's texts are code page 932 whatever the
// system's ANSI code page is.
bool CString::LoadString(UINT nID) {
    const wchar_t* pText = nullptr;
    const int nWide = LoadStringW(static_cast<HINSTANCE>(AfxGetResourceHandle()), nID,
                                  reinterpret_cast<LPWSTR>(&pText), 0);
    if (nWide <= 0 || pText == nullptr) return false;
    const int nBytes = WideCharToMultiByte(932, 0, pText, nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0) return false;
    CString text;
    char* p = text.GetBuffer(nBytes);
    WideCharToMultiByte(932, 0, pText, nWide, p, nBytes, nullptr, nullptr);
    text.ReleaseBuffer(nBytes);
    *this = std::move(text);
    return true;
}
