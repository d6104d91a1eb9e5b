// hex_dump.h - bytes shown as a hexadecimal dump with an address and a character column.
#pragma once

// Writes a header, a rule and one line per 16 bytes into the buffer, every line beginning
// with the prefix and ending with "\r\n" (bCrLf non-zero) or "\n". With L the length of one
// full line, data lines are shown as far as (nSize / L) - 2 of them fit. Returns 0 when every
// byte was shown; otherwise a non-zero figure, and when not even the header, the rule and
// one data line fit (nSize at most 2 * L, or a null buffer) nothing is written at all.
// A null data pointer or a negative count shows no bytes; a null prefix is empty.
int HexDump(char* pszBuffer, int nSize, const void* pData, int nCount, int bCrLf, const char* pszPrefix);
