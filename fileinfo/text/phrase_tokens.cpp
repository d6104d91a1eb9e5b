// phrase_tokens.cpp - the module-wide phrase table and the token routines over it.
#include "fileinfo/text/phrase_tokens.h"

#include <cstring>

#include "fileinfo/text/text_fields.h"
#include "framework/mbcs.h"
#include "framework/text_chars.h"

// Entries 19 and later are carried with the table though no routine reads them.
const CString g_astrPhrases[kPhraseTableSize] = {
    "Microsoft Corporation",
    "Microsoft Corp.",
    "Microsoft(R)",
    "Microsoft",
    "Corporation",
    "Windows(TM) Operating System",
    "Windows(R) Operating System",
    "Windows NT(TM) Operating System",
    "Windows NT(R) Operating System",
    "Windows NT(TM)",
    "Windows NT(R)",
    "Windows NT",
    "Windows(TM)",
    "Windows(R)",
    "Windows",
    "Operating System",
    "Copyright (C)",
    "Copyright(C)",
    "Copyright",
    "\x93\xfa\x96\x7b\x8c\xea",  // 日本語
    "English",
    "1981-1996",
    "1992-1997",
    "(1041-1200)",
    "(1033-1252)",
    "KERNEL32.dll",
    "IMM32.dll",
    "(0,0) - (0,0)",
    "0x00000000",
    "KERNEL_DRIVER",
    "\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93",  // アクション
    "\x90\x65\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x6e\x83\x93\x83\x68\x83\x8b",  // 親ウィンドウハンドル
    "\x83\x54\x83\x43\x83\x59",  // サイズ
    "(1033-1200)",
    "STOPPED",
    "RUNNING",
    "1981-1997",
    "1991-1996",
    "1991-1995",
    "1981-1995",
    "(1041-932)",
    "\\Profiles\\",
    "\\system32\\",
    "\\System32\\",
    "\\Program Files\\",
    "XXXXXXX",
    "XXXXXXX",
    "XXXXXXX",
    "XXXXXXX",
};

namespace {

CString TokenOf(int nIndex) {
    CString strToken;
    strToken.Format("&%02X#", nIndex);
    return strToken;
}

int UpperHexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The dictionary index of the token "&%02X#" at p (four bytes there), or -1.
int TokenIndexAt(const char* p) {
    if (p[0] != '&' || p[3] != '#') return -1;
    const int nHigh = UpperHexDigit(p[1]);
    const int nLow = UpperHexDigit(p[2]);
    if (nHigh < 0 || nLow < 0) return -1;
    const int nIndex = nHigh * 16 + nLow;
    return nIndex < kPhraseTokenCount ? nIndex : -1;
}

}  // namespace

CString EncodePhraseTokens(const char* pszText) {
    CString strText(pszText);
    for (int i = 0; i < kPhraseTokenCount; ++i) strText = ReplaceString(strText, g_astrPhrases[i], TokenOf(i));
    return strText;
}

void AppendDecodedPhraseTokens(CString& strText, const char* pszText) {
    // One pass, a character at a time, replacing each token where it starts on a character.
    // That is what replacing the tokens one after another in table order gives: a token never
    // overlaps another, and no phrase holds "&" or "#", so an inserted phrase neither forms a
    // token nor moves the character bounds of the text after it (phrases are single bytes).
    const int nLength = LengthOf(pszText);
    int nCopied = 0;
    if (nLength > 0 && std::memchr(pszText, '&', static_cast<std::size_t>(nLength)) != nullptr) {
        for (int i = 0; i < nLength;) {
            const int nIndex = pszText[i] == '&' && nLength - i >= 4 ? TokenIndexAt(pszText + i) : -1;
            if (nIndex < 0) {
                i += AnsiCharLength(pszText + i, nLength - i);
                continue;
            }
            strText.Append(pszText + nCopied, i - nCopied);
            strText += g_astrPhrases[nIndex];
            i += 4;
            nCopied = i;
        }
    }
    strText.Append(pszText + nCopied, nLength - nCopied);
}

CString DecodePhraseTokens(const char* pszText) {
    CString strText;
    AppendDecodedPhraseTokens(strText, pszText);
    return strText;
}
