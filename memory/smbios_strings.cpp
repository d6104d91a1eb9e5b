// smbios_strings.cpp - lookup in SMBIOS string sets and name lists.
#include "memory/smbios_strings.h"

#include <cstring>

const char* GetNthString(const char* pList, int nIndex, const char* pEnd) {
    if (pList == nullptr) return nullptr;
    int i = 0;
    const char* pCandidate = pList;
    for (const char* p = pList; p + 1 < pEnd; ++p) {
        if (p[0] == '\0' && p[1] == '\0') return nullptr;
        if (i == nIndex) {
            // A name cut off by the bound is no name: the caller would read on past it.
            return std::memchr(pCandidate, '\0', static_cast<std::size_t>(pEnd - pCandidate)) != nullptr ? pCandidate
                                                                                                     : nullptr;
        }
        if (p[0] == '\0') {
            ++i;
            pCandidate = p + 1;
        }
    }
    return nullptr;
}
