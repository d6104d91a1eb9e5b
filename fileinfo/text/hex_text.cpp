// hex_text.cpp - hexadecimal digit runs and decimal texts read as numbers.
#include "fileinfo/text/hex_text.h"

#include <cstring>
#include <vector>

#include "framework/mbcs.h"
#include "framework/text_chars.h"

namespace {

// Turns hexadecimal and decimal texts into numbers and bytes. The hexadecimal routines measure the
// text and check that length first, then take one digit value per byte from DigitValues; HexValue
// folds these into a number, while the byte routines pair them up. Decimal texts are scanned
// directly, and TextToLong picks the way by the prefix.
BYTE DigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return static_cast<BYTE>(ch - '0');
    if (ch >= 'A' && ch <= 'F') return static_cast<BYTE>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f') return static_cast<BYTE>(ch - 'a' + 10);
    return 0;
}

// One digit value per byte; the trailing byte of a double-byte character must not pass for
// a digit of its own.
std::vector<BYTE> DigitValues(const char* pszText, int nLength) {
    std::vector<BYTE> digits(static_cast<size_t>(nLength), 0);
    for (int i = 0; i < nLength;) {
        const int n = AnsiCharLength(pszText + i, nLength - i);
        // A double-byte character leaves its zeros from the construction in place, so later digits
        // keep their positions.
        if (n == 1) digits[static_cast<size_t>(i)] = DigitValue(pszText[i]);
        i += n;
    }
    return digits;
}

// A filling of "0" on the left changes no value, so shorter texts need no padding here.
DWORD HexValue(const char* pszText, int nLength) {
    DWORD dwValue = 0;
    // Eight digits fill the 32 bits; a ninth would push the first out at the top, hence the
    // callers' length limits.
    for (BYTE digit : DigitValues(pszText, nLength)) dwValue = dwValue * 16 + digit;
    return dwValue;
}

}  // namespace

BYTE HexToByte(const char* pszText) {
    const int nLength = LengthOf(pszText);
    return nLength == 2 ? static_cast<BYTE>(HexValue(pszText, nLength)) : 0;
}

WORD HexToWord(const char* pszText) {
    const int nLength = LengthOf(pszText);
    return nLength <= 4 ? static_cast<WORD>(HexValue(pszText, nLength)) : 0;
}

DWORD HexToDword(const char* pszText) {
    const int nLength = LengthOf(pszText);
    return nLength <= 8 ? HexValue(pszText, nLength) : 0;
}

int HexToBytes(const char* pszText, BYTE* pBuffer, int nCapacity) {
    const int nLength = LengthOf(pszText);
    const int nBytes = nLength / 2 + nLength % 2;
    if (nCapacity < 0) nCapacity = 0;
    if (nCapacity < nBytes || (pBuffer == nullptr && nBytes > 0)) return -1;
    std::vector<BYTE> digits = DigitValues(pszText, nLength);
    // "ABC" becomes 0, A, B, C and so gives the two bytes 0A BC.
    if (nLength % 2 != 0) digits.insert(digits.begin(), 0);
    for (int i = 0; i < nBytes; ++i)
        pBuffer[i] = static_cast<BYTE>(digits[static_cast<size_t>(2 * i)] * 16 + digits[static_cast<size_t>(2 * i + 1)]);
    return nBytes;
}

LONG TextToLong(const char* pszText) {
    const int nLength = LengthOf(pszText);
    // A bare "0x" is too short for this branch and is read as decimal, giving 0.
    if (nLength >= 3 && pszText[0] == '0' && (pszText[1] == 'x' || pszText[1] == 'X'))
        return static_cast<LONG>(HexToDword(pszText + 2));
    return DecimalTextToLong(pszText);
}

LONG DecimalTextToLong(const char* pszText) {
    if (pszText == nullptr) return 0;
    const char* p = pszText;
    while (IsWhite(*p)) ++p;
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint32_t nValue = 0;
    // Unsigned, because overflow in a signed type would be undefined.
    for (; *p >= '0' && *p <= '9'; ++p) nValue = nValue * 10u + static_cast<std::uint32_t>(*p - '0');
    if (bNegative) nValue = 0u - nValue;
    return static_cast<LONG>(nValue);
}

void HexToLittleEndian(const char* pszText, BYTE* pBuffer) {
    if (pBuffer == nullptr || LengthOf(pszText) != 8) return;
    const std::vector<BYTE> digits = DigitValues(pszText, 8);
    // "12345678" is stored as 78 56 34 12: i = 0 takes digits 6 and 7, i = 3 takes digits 0 and 1.
    for (int i = 0; i < 4; ++i) pBuffer[i] = static_cast<BYTE>(digits[static_cast<size_t>(6 - 2 * i)] * 16 + digits[static_cast<size_t>(7 - 2 * i)]);
}
