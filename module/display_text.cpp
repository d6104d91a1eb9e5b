// display_text.cpp - display texts from the module's string table, kept once loaded.
//
// The string table is read-only, so a text loaded once serves every later request unchanged.
// The kept texts live in a fixed table (no list to grow) and are freed by FreeDisplayTexts
// (StopDLL) or when the module unloads.
#include "module/display_text.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/mbcs.h"

namespace {

const int kDisplayTextBufferSize = 1024;
char g_szDisplayText[kDisplayTextBufferSize];

// Plain bytes from malloc, so that the table is ready before any constructor has run: a
// text may be asked for during another file's static initialisation.
struct KeptText {
    UINT nId;
    bool bPresent;
    char* pszText;
};
// More than the table holds; a number past these is loaded each time it is asked for.
const int kMaxKeptTexts = 64;
KeptText g_kept[kMaxKeptTexts];
int g_nKept = 0;
bool g_bKeepTexts = true;
// The text of the latest lookup that was not kept.
char* g_pszUnkept = nullptr;

// Unloading the module frees what is kept.
struct KeptTextsRelease {
    ~KeptTextsRelease() { FreeDisplayTexts(); }
} g_keptTextsRelease;

char* CopyOf(const CString& strText) {
    char* psz = static_cast<char*>(std::malloc(static_cast<size_t>(strText.GetLength()) + 1));
    if (psz == nullptr) throw std::bad_alloc();
    std::memcpy(psz, strText.GetString(), static_cast<size_t>(strText.GetLength()) + 1);
    return psz;
}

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

const char* FindDisplayText(UINT nId) {
    if (g_bKeepTexts) {
        for (int i = 0; i < g_nKept; ++i)
            if (g_kept[i].nId == nId) return g_kept[i].pszText;
    }
    CString strText;
    const bool bPresent = strText.LoadString(nId);
    char* pszText = bPresent ? CopyOf(strText) : nullptr;
    if (g_bKeepTexts && g_nKept < kMaxKeptTexts) {
        g_kept[g_nKept++] = KeptText{nId, bPresent, pszText};
        return pszText;
    }
    std::free(g_pszUnkept);
    g_pszUnkept = pszText;
    return pszText;
}

void FreeDisplayTexts() {
    for (int i = 0; i < g_nKept; ++i) std::free(g_kept[i].pszText);
    g_nKept = 0;
    std::free(g_pszUnkept);
    g_pszUnkept = nullptr;
}

int KeptDisplayTextCount() { return g_nKept; }

bool SetDisplayTextKeeping(bool bKeep) {
    const bool bPrevious = g_bKeepTexts;
    FreeDisplayTexts();
    g_bKeepTexts = bKeep;
    return bPrevious;
}

int LoadDisplayText(char* pszBuffer, int nSize, UINT nId) {
    if (pszBuffer == nullptr || nSize <= 0) return 0;
    const char* pszText = FindDisplayText(nId);
    if (pszText == nullptr) return 0;
    const int n = CutLength(pszText, nSize);
    std::memcpy(pszBuffer, pszText, static_cast<size_t>(n));
    pszBuffer[n] = '\0';
    return 1;
}

const char* GetDisplayText(UINT nId) {
    std::memset(g_szDisplayText, 0, sizeof g_szDisplayText);
    LoadDisplayText(g_szDisplayText, kDisplayTextBufferSize, nId);
    return g_szDisplayText;
}

CString LoadDisplayString(UINT nId) { return CString(FindDisplayText(nId)); }

CString LoadDisplayString(UINT nId, int nSize) {
    const char* pszText = FindDisplayText(nId);
    if (pszText == nullptr || nSize <= 0) return CString();
    return CString(pszText, CutLength(pszText, nSize));
}
