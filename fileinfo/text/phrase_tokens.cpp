// phrase_tokens.cpp - the module-wide phrase table and the token routines over it.
#include "fileinfo/text/phrase_tokens.h"

#include "fileinfo/text/text_fields.h"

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

}  // namespace

CString EncodePhraseTokens(const char* pszText) {
    CString strText(pszText);
    for (int i = 0; i < kPhraseTokenCount; ++i) strText = ReplaceString(strText, g_astrPhrases[i], TokenOf(i));
    return strText;
}

CString DecodePhraseTokens(const char* pszText) {
    CString strText(pszText);
    for (int i = 0; i < kPhraseTokenCount; ++i) strText = ReplaceString(strText, TokenOf(i), g_astrPhrases[i]);
    return strText;
}
