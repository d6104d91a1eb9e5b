// display_text.cpp - loading display texts into callers' buffers and strings.
#include "module/display_text.h"

#include <cstring>

#include "framework/mbcs.h"

namespace {

const int kDisplayTextBufferSize = 1024;
char g_szDisplayText[kDisplayTextBufferSize];

// The length of the longest head of pszText that fits nSize - 1 bytes without ending inside
// a double-byte character.
int CutLength(const char* pszText, int nSize) {
    int n = 0;
    for (const char* p = pszText; *p != '\0';) {
        const int nChar = AnsiCharLength(p);
        if (n + nChar > nSize - 1) break;
        n += nChar;
        p += nChar;
    }
    return n;
}

}  // namespace

int LoadDisplayText(char* pszBuffer, int nSize, UINT nId) {
    if (pszBuffer == nullptr || nSize <= 0) return 0;
    CString strText;
    if (!strText.LoadString(nId)) return 0;
    const int n = CutLength(strText, nSize);
    std::memcpy(pszBuffer, strText.GetString(), static_cast<size_t>(n));
    pszBuffer[n] = '\0';
    return 1;
}

const char* GetDisplayText(UINT nId) {
    std::memset(g_szDisplayText, 0, sizeof g_szDisplayText);
    LoadDisplayText(g_szDisplayText, kDisplayTextBufferSize, nId);
    return g_szDisplayText;
}

CString LoadDisplayString(UINT nId) {
    CString strText;
    strText.LoadString(nId);
    return strText;
}

CString LoadDisplayString(UINT nId, int nSize) {
    CString strText;
    if (nSize <= 0 || !strText.LoadString(nId)) return CString();
    const int n = CutLength(strText, nSize);
    if (n < strText.GetLength()) strText = CString(strText.GetString(), n);
    return strText;
}
