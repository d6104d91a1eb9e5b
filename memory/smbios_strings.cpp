// smbios_strings.cpp - lookup in SMBIOS string sets and name lists.
#include "memory/smbios_strings.h"

#include <cstring>

namespace {

// One string of the walk over a list, at s: *ppName is s when GetNthString would give it (the
// list goes on at s and a NUL ends the name before pEnd), else null. Returns where the next
// string starts, or null when the list ends at or after this one (two NULs, the bound, no NUL
// left). NUL to NUL through memchr: a name list is read once for every field it names.
const char* StepString(const char* s, const char* pEnd, const char** ppName) {
    *ppName = nullptr;
    if (s + 1 >= pEnd || (s[0] == '\0' && s[1] == '\0')) return nullptr;
    const char* const pNul = static_cast<const char*>(std::memchr(s, '\0', static_cast<std::size_t>(pEnd - s)));
    if (pNul == nullptr) return nullptr;
    *ppName = s;
    if (pNul + 1 >= pEnd || (pNul != s && pNul[1] == '\0')) return nullptr;
    return pNul + 1;
}

}  // namespace

const char* GetNthString(const char* pList, int nIndex, const char* pEnd) {
    if (pList == nullptr || nIndex < 0) return nullptr;
    const char* pName = nullptr;
    for (const char* s = pList; s != nullptr; --nIndex) {
        const char* const pNext = StepString(s, pEnd, &pName);
        if (nIndex == 0) return pName;
        s = pNext;
    }
    return nullptr;
}

void GetFirstStrings(const char* pList, const char* pEnd, const char** apNames, int nCount) {
    for (int n = 0; n < nCount; ++n) apNames[n] = nullptr;
    for (int n = 0; pList != nullptr && n < nCount; ++n) pList = StepString(pList, pEnd, &apNames[n]);
}
