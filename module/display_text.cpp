// display_text.cpp - display texts from the module's string table, kept once loaded.
//
// The string table is read-only, so a text loaded once serves every later request unchanged.
// The kept texts live in a fixed table (no list to grow) with their lengths, found through a
// small index filled as they are loaded, and are freed by FreeDisplayTexts (StopDLL) or when
// the module unloads.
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
    char* pszText;  // null: the table has no such number
    int nLength;
};
// The table holds about a hundred texts (the memory tree's and the check-up's), and numbers
// it lacks are kept too, as missing: room for all of them with some to spare. A number past
// these is loaded each time it is asked for.
const int kMaxKeptTexts = 192;
KeptText g_kept[kMaxKeptTexts];
int g_nKept = 0;
// Every item name of a request is looked up here, so a number finds its kept text in one
// or two probes of an open-addressed index (twice the kept texts, so never full): entry i
// + 1 of g_kept, 0 for an empty slot.
const int kSlotBits = 9;
const int kSlots = 1 << kSlotBits;
static_assert(kSlots >= 2 * kMaxKeptTexts, "the index always has an empty slot");
static_assert(kMaxKeptTexts <= 255, "a slot holds an entry number in a byte");
unsigned char g_slots[kSlots];
bool g_bKeepTexts = true;
// The text of the latest lookup that was not kept.
KeptText g_unkept = {0, nullptr, 0};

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

// The same for a text whose length is known: a text shorter than the room is whole.
int CutLength(const KeptText& text, int nSize) {
    return text.nLength < nSize ? text.nLength : CutLength(text.pszText, nSize);
}

// Fibonacci hashing: neighbouring numbers land far apart.
unsigned SlotOf(UINT nId) { return (static_cast<unsigned>(nId) * 2654435761u) >> (32 - kSlotBits); }
unsigned NextSlot(unsigned nSlot) { return (nSlot + 1) & (kSlots - 1); }

// The slot that holds nId, or the empty slot where it would go.
unsigned FindSlot(UINT nId) {
    unsigned nSlot = SlotOf(nId);
    while (g_slots[nSlot] != 0 && g_kept[g_slots[nSlot] - 1].nId != nId) nSlot = NextSlot(nSlot);
    return nSlot;
}

// Text nId with its length (a null text when the table has no such number): kept, or loaded
// now and kept while there is room.
const KeptText& FindText(UINT nId) {
    const unsigned nSlot = g_bKeepTexts ? FindSlot(nId) : 0;
    if (g_bKeepTexts && g_slots[nSlot] != 0) return g_kept[g_slots[nSlot] - 1];
    CString strText;
    const bool bPresent = strText.LoadString(nId);
    char* pszText = bPresent ? CopyOf(strText) : nullptr;
    // Up to the first zero, as the text is read everywhere.
    const KeptText text{nId, pszText, pszText != nullptr ? static_cast<int>(std::strlen(pszText)) : 0};
    if (g_bKeepTexts && g_nKept < kMaxKeptTexts) {
        g_kept[g_nKept++] = text;
        g_slots[nSlot] = static_cast<unsigned char>(g_nKept);
        return g_kept[g_nKept - 1];
    }
    std::free(g_unkept.pszText);
    g_unkept = text;
    return g_unkept;
}

}  // namespace

const char* FindDisplayText(UINT nId) { return FindText(nId).pszText; }

void FreeDisplayTexts() {
    for (int i = 0; i < g_nKept; ++i) std::free(g_kept[i].pszText);
    g_nKept = 0;
    std::memset(g_slots, 0, sizeof g_slots);
    std::free(g_unkept.pszText);
    g_unkept = KeptText{0, nullptr, 0};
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
    const KeptText& text = FindText(nId);
    if (text.pszText == nullptr) return 0;
    const int n = CutLength(text, nSize);
    std::memcpy(pszBuffer, text.pszText, static_cast<size_t>(n));
    pszBuffer[n] = '\0';
    return 1;
}

const char* GetDisplayText(UINT nId) {
    std::memset(g_szDisplayText, 0, sizeof g_szDisplayText);
    LoadDisplayText(g_szDisplayText, kDisplayTextBufferSize, nId);
    return g_szDisplayText;
}

CString LoadDisplayString(UINT nId) {
    const KeptText& text = FindText(nId);
    return CString(text.pszText, text.nLength);
}

CString LoadDisplayString(UINT nId, int nSize) {
    const KeptText& text = FindText(nId);
    if (text.pszText == nullptr || nSize <= 0) return CString();
    return CString(text.pszText, CutLength(text, nSize));
}
