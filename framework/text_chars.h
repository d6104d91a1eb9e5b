// text_chars.h - the length and white-space tests that the string and text routines share.
#pragma once

#include <cstring>

// The length of a text, a null one counting as empty.
inline int LengthOf(const char* psz) { return psz != nullptr ? static_cast<int>(std::strlen(psz)) : 0; }

// White space: blank, tab, line feed, vertical tab, form feed, carriage return. Never a byte
// of a double-byte character, whose bytes are all 0x40 and above.
inline bool IsWhite(unsigned char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
