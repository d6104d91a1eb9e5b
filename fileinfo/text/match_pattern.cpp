// match_pattern.cpp - the simple wildcard comparison.
#include "fileinfo/text/match_pattern.h"

#include <cstring>

// Compares two texts byte by byte with both sides treated alike, so that swapping the arguments
// gives the same answer.
int MatchPattern(const char* pszText, const char* pszPattern) {
    if (pszText == nullptr || pszPattern == nullptr || *pszText == '\0' || *pszPattern == '\0') return 0;
    std::size_t nText = std::strlen(pszText);
    std::size_t nPattern = std::strlen(pszPattern);
    bool bPrefix = false;
    if (pszText[nText - 1] == '*') {
        --nText;
        bPrefix = true;
    }
    if (pszPattern[nPattern - 1] == '*') {
        --nPattern;
        bPrefix = true;
    }
    // "ab*" against "abcd" compares two bytes and matches; a lone "*" leaves length 0 and matches
    // every non-empty text.
    std::size_t nCompare = nText < nPattern ? nText : nPattern;
    if (!bPrefix) {
        if (nText != nPattern) return 0;
        nCompare = nText;
    }
    for (std::size_t i = 0; i < nCompare; ++i)
        if (pszText[i] != pszPattern[i] && pszText[i] != '.' && pszPattern[i] != '.') return 0;
    return 1;
}
