// display_text.cpp - display texts from the module's string table, kept once loaded.
//
// The string table is read-only, so a text loaded once serves every later request unchanged.
// The kept texts live in a fixed table (no list to grow), in the order of their numbers so
// that a lookup halves it, and are freed by FreeDisplayTexts (StopDLL) or when the module
// unloads.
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

// Where nId stands among the kept texts, which are in the order of their numbers, or where
// it would be inserted.
int KeptIndexOf(UINT nId) {
    int nLow = 0, nHigh = g_nKept;
    while (nLow < nHigh) {
        const int nMiddle = (nLow + nHigh) / 2;
        if (g_kept[nMiddle].nId < nId)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle;
    }
    return nLow;
}

}  // namespace

const char* FindDisplayText(UINT nId) {
    const int nAt = g_bKeepTexts ? KeptIndexOf(nId) : 0;
    if (g_bKeepTexts && nAt < g_nKept && g_kept[nAt].nId == nId) return g_kept[nAt].pszText;
    CString strText;
    const bool bPresent = strText.LoadString(nId);
    char* pszText = bPresent ? CopyOf(strText) : nullptr;
    if (g_bKeepTexts && g_nKept < kMaxKeptTexts) {
        std::memmove(&g_kept[nAt + 1], &g_kept[nAt], static_cast<size_t>(g_nKept - nAt) * sizeof g_kept[0]);
        g_kept[nAt] = KeptText{nId, bPresent, pszText};
        ++g_nKept;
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
    // A text that fits is taken whole, without a walk over its characters.
    const std::size_t nLength = std::strlen(pszText);
    if (nLength < static_cast<std::size_t>(nSize)) return CString(pszText, static_cast<int>(nLength));
    return CString(pszText, CutLength(pszText, nSize));
}
