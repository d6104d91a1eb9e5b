// text_buffer.cpp - cut-to-fit copies into caller buffers.
#include "fileinfo/text/text_buffer.h"

#include <cstring>

#include "framework/mbcs.h"

// Copies as much of a counted text as fits, stepping character by character so that the cut falls
// on a boundary; the NUL-terminated form measures its text and passes it on here.
bool CopyToBuffer(const char* pchText, int nLength, char* pszBuffer, int nSize) {
    if (pszBuffer == nullptr || nSize <= 0) return false;
    if (pchText == nullptr || nLength < 0) nLength = 0;
    int nCopy = 0;
    while (nCopy < nLength) {
        const int n = AnsiCharLength(pchText + nCopy, nLength - nCopy);
        // One byte is kept for the zero: with nSize 4, "ab" and a two-byte character stop at 2,
        // since 2 + 2 > 3.
        if (nCopy + n > nSize - 1) break;
        nCopy += n;
    }
    if (nCopy > 0) std::memcpy(pszBuffer, pchText, static_cast<size_t>(nCopy));
    pszBuffer[nCopy] = '\0';
    return true;
}

bool CopyToBuffer(const char* pszText, char* pszBuffer, int nSize) {
    const int nLength = pszText != nullptr ? static_cast<int>(std::strlen(pszText)) : 0;
    return CopyToBuffer(pszText, nLength, pszBuffer, nSize);
}
