// text_search.h - double-byte aware search in a counted run of ANSI text.
#pragma once

// Position of the first occurrence of the nSearch bytes at pszSearch in the nLength bytes at
// pchText, at or after nStart (a character boundary). A match covers whole characters only:
// it never starts on the trailing byte of a double-byte character nor ends inside one. -1
// when there is none, and for an empty search text, which would otherwise match everywhere.
int FindText(const char* pchText, int nLength, int nStart, const char* pszSearch, int nSearch);
