// hex_text.h - hexadecimal and decimal texts to numbers and bytes.
//
// Digits are 0-9 and A-F in either case; any other character, and both bytes of a
// double-byte character, count as the digit 0. Null text pointers count as empty texts.
#pragma once

#include "framework/types.h"

// Exactly two characters give a value; any other length gives 0.
BYTE HexToByte(const char* pszText);
// Up to four characters (filled with "0" on the left); longer texts give 0.
WORD HexToWord(const char* pszText);
// Up to eight characters (filled with "0" on the left); longer texts give 0.
DWORD HexToDword(const char* pszText);

// Each pair of characters becomes one byte, in order; an odd-length text is read as if it
// began with "0". Returns the number of bytes, or -1 (nothing written) when they do not fit
// the capacity or the buffer is null. A negative capacity counts as 0.
int HexToBytes(const char* pszText, BYTE* pBuffer, int nCapacity);

// "0x" (either case) and up to eight hexadecimal digits, or else a decimal number as
// DecimalTextToLong reads it.
LONG TextToLong(const char* pszText);

// Leading white space, one optional sign and the decimal digits up to the first other
// character, in 32-bit arithmetic that wraps around, so that 4294967295 gives all bits set.
LONG DecimalTextToLong(const char* pszText);

// Exactly eight characters are stored least significant byte first into the four bytes at
// pBuffer; any other length leaves the buffer untouched.
void HexToLittleEndian(const char* pszText, BYTE* pBuffer);
