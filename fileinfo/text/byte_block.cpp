// byte_block.cpp - string and pattern lookups in raw memory blocks.
#include "fileinfo/text/byte_block.h"

#include <cstring>

// Bounded forward scans over raw memory; a hit is handed back as a pointer into the caller's own
// block.
const char* GetNthStringInBlock(const void* pBlock, int nIndex, int nBlockSize) {
    const char* pch = static_cast<const char*>(pBlock);
    if (pch == nullptr) return nullptr;
    const char* pString = pch;
    int nString = 0;
    for (int i = 0; i < nBlockSize; ++i) {
        // Tested before the byte is read: in "a\0b\0" of size 4, index 1 gives offset 2 and index
        // 2 gives null. A last string without its zero is still returned.
        if (nString == nIndex) return pString;
        if (pch[i] == '\0') {
            pString = pch + i + 1;
            ++nString;
        }
    }
    return nullptr;
}

const void* FindBytes(const void* pBlock, const void* pPattern, int nStarts, int nPatternLength) {
    const unsigned char* pBytes = static_cast<const unsigned char*>(pBlock);
    if (pBytes == nullptr || pPattern == nullptr || nPatternLength < 0) return nullptr;
    for (int i = 0; i < nStarts; ++i)
        if (std::memcmp(pBytes + i, pPattern, static_cast<size_t>(nPatternLength)) == 0) return pBytes + i;
    return nullptr;
}
