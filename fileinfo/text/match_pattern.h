// match_pattern.h - comparing two texts with a trailing "*" and "." for any one character.
#pragma once

// 1 when the texts match, else 0. An empty (or null) text matches nothing. A "*" at the end of
// either text is dropped and then only the length of the shorter text is compared; without
// one the lengths must be equal. A "." in either text matches any one byte.
int MatchPattern(const char* pszText, const char* pszPattern);
