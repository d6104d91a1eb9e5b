// text_search.cpp - whole-character matching of a search text.
#include "fileinfo/text/text_search.h"

#include <cstring>

#include "framework/mbcs.h"

namespace {

// Compares the search bytes at each character start, then walks the matched run to see that it
// ends on a boundary too; the walk oversteps the end when the last matched byte is a lead byte.
bool EndsOnCharacterBoundary(const char* pchText, int nLength, int nStart, int nCount) {
    int i = nStart;
    while (i < nStart + nCount) i += AnsiCharLength(pchText + i, nLength - i);
    return i == nStart + nCount;
}

}  // namespace

int FindText(const char* pchText, int nLength, int nStart, const char* pszSearch, int nSearch) {
    if (pchText == nullptr || pszSearch == nullptr || nSearch <= 0) return -1;
    if (nStart < 0) nStart = 0;
    // The bound keeps memcmp inside the run; it is negative for a search text longer than the run,
    // and the loop is skipped.
    for (int i = nStart; i <= nLength - nSearch; i += AnsiCharLength(pchText + i, nLength - i)) {
        if (std::memcmp(pchText + i, pszSearch, static_cast<size_t>(nSearch)) == 0 &&
            EndsOnCharacterBoundary(pchText, nLength, i, nSearch))
            return i;
    }
    return -1;
}
