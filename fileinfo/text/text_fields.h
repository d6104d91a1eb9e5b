// text_fields.h - replacing text, cutting a text into fields, quoted texts, markup escaping.
//
// Texts are ANSI byte strings (code page 932 included); every search steps over double-byte
// characters whole, so a separator, quote or backslash byte that is the trailing byte of a
// character is never taken for one. Null text pointers count as empty texts. Buffers get at
// most size - 1 bytes and a terminating zero.
#pragma once

#include "framework/string.h"

// The field routines' answers besides the field count.
enum : int {
    kFieldTextEmpty = -1,  // the text is empty (GetQuotedString: also an index past the entries)
    kFieldCopyFailed = -2, // the buffer is null or its size is 0 or below
};

// Every occurrence of the search text replaced, left to right, never overlapping and never
// again inside an inserted replacement. An empty search text leaves the text unchanged.
CString ReplaceString(const char* pszText, const char* pszSearch, const char* pszReplace);
// The same into a buffer; 0 when the buffer cannot take it, else 1.
int ReplaceStringBuf(const char* pszText, const char* pszSearch, const char* pszReplace, char* pszBuffer, int nSize);

// Cuts the text at each separator into fields trimmed of white space; a separator at the end
// adds no empty field. Returns the field count (copying field nIndex when it exists; a
// negative index copies nothing), kFieldTextEmpty or kFieldCopyFailed.
int GetSepField(const char* pszText, const char* pszSep, int nIndex, char* pszBuffer, int nSize);

// As GetSepField, but a separator between a pair of quotes belongs to its field, the quotes
// themselves are dropped, and a separator at the end adds an empty last field. A quote that
// is never closed ends the split: what follows it is the last field.
int GetQuotedSepField(const char* pszText, const char* pszSep, const char* pszQuote, int nIndex, char* pszBuffer,
                      int nSize);

// The texts between pairs of double quotes; a last unpaired quote is ignored. Returns the
// count, kFieldTextEmpty for an empty text or an index at or past the count, or
// kFieldCopyFailed.
int GetQuotedString(const char* pszText, int nIndex, char* pszBuffer, int nSize);

// Position of the last backslash character, -1 when there is none.
int FindLastBackslash(const char* pszText);

// The text with & < > ' " written as entities, control bytes and stray high bytes as blanks.
// The buffer is zero-filled first; copying stops while an entity and the terminating zero
// still fit. 1, or 0 for a null buffer or a size of 0 or below.
int EscapeXmlText(const char* pszText, char* pszBuffer, int nSize);
