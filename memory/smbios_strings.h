// smbios_strings.h - string lists in SMBIOS string-set form: NUL-terminated names ended by an
// empty name. The module's constant name lists share the form, so one lookup serves both.
#pragma once

#include <cstddef>

// The n-th name of the list (0 first), or null when the list ends first or n is negative.
// Nothing at or past pEnd is read or returned: a list that lacks its closing empty name
// ends there as if it had one, and a name cut off by pEnd yields null.
const char* GetNthString(const char* pList, int nIndex, const char* pEnd);

// The first nCount names of the list in one walk: apNames[n] is GetNthString(pList, n, pEnd)
// for each n below nCount.
void GetFirstStrings(const char* pList, const char* pEnd, const char** apNames, int nCount);

// A constant name list (a string literal whose last name ends in the literal's own NUL).
template <std::size_t N>
const char* GetNthString(const char (&list)[N], int nIndex) {
    return GetNthString(list, nIndex, list + N);
}
