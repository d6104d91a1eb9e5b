// phrase_tokens_test.cpp - the phrase table, abbreviating phrases to tokens and back.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "fileinfo/text/phrase_tokens.h"
#include "fileinfo/text/text_fields.h"

TEST(PhraseTable, DictionaryOrderLetsLongPhrasesWin) {
    // Replacing in table order turns a long phrase into one token only when no phrase stands
    // after a shorter one that it contains, and a token can be told from text only when no
    // phrase holds its delimiters.
    for (int i = 0; i < kPhraseTokenCount; ++i) {
        EXPECT_FALSE(g_astrPhrases[i].IsEmpty()) << "entry " << i;
        EXPECT_EQ(g_astrPhrases[i].Find('&'), -1) << "entry " << i;
        EXPECT_EQ(g_astrPhrases[i].Find('#'), -1) << "entry " << i;
        for (int j = i + 1; j < kPhraseTokenCount; ++j)
            EXPECT_EQ(g_astrPhrases[j].Find(g_astrPhrases[i]), -1) << "entry " << i << " inside later entry " << j;
    }
}

TEST(PhraseTable, CarriesTheFurtherEntries) {
    EXPECT_STREQ(g_astrPhrases[18], "Copyright");
    EXPECT_STREQ(g_astrPhrases[19], "\x93\xfa\x96\x7b\x8c\xea");  // 日本語
    EXPECT_STREQ(g_astrPhrases[31], "\x90\x65\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x6e\x83\x93\x83\x68\x83\x8b");  // 親ウィンドウハンドル
    EXPECT_STREQ(g_astrPhrases[41], "\\Profiles\\");
    for (int i = 45; i < kPhraseTableSize; ++i) EXPECT_STREQ(g_astrPhrases[i], "XXXXXXX") << "entry " << i;
}

TEST(EncodePhraseTokens, Cases) {
    const struct {
        const char* pszText;
        const char* pszExpected;
    } cases[] = {
        {"Microsoft Corporation", "&00#"},
        {"Copyright (C) Microsoft Corporation", "&10# &00#"},
        {"Windows NT(R) Operating System", "&08#"},  // one token, not &0A# and &0F#
        {"Microsoft Windows", "&03# &0E#"},
        {"Copyright(C) 1981-1996", "&11# 1981-1996"},
        {"microsoft windows", "microsoft windows"},  // case-sensitive
        {"plain text", "plain text"},
        {nullptr, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_STREQ(EncodePhraseTokens(cases[i].pszText), cases[i].pszExpected) << "row " << i;
}

TEST(DecodePhraseTokens, Cases) {
    const struct {
        const char* pszText;
        const char* pszExpected;
    } cases[] = {
        {"&0F#", "Operating System"},
        {"&12# &00#", "Copyright Microsoft Corporation"},
        {"&13# &0a# &#12&", "&13# &0a# &#12&"},  // beyond the dictionary, lower case, label codes
        {"plain text", "plain text"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_STREQ(DecodePhraseTokens(cases[i].pszText), cases[i].pszExpected) << "row " << i;
}

// Decoding as the tokens were once replaced, one after another in table order.
CString DecodeTokenByToken(const char* pszText) {
    CString strText(pszText);
    for (int i = 0; i < kPhraseTokenCount; ++i) {
        CString strToken;
        strToken.Format("&%02X#", i);
        strText = ReplaceString(strText, strToken, g_astrPhrases[i]);
    }
    return strText;
}

TEST(DecodePhraseTokens, OnePassGivesWhatTokenByTokenGave) {
    // Texts of token pieces, near-tokens, double-byte characters (whose trailing byte may
    // look like "&" or a digit) and lone lead bytes, many of them.
    static const char* const kPieces[] = {"&", "#", "0", "1", "2", "3", "A", "F", "a", "&0", "&1", "&12#", "&13#",
                                          "&0F#", "&00#", "&0a#", "\x83", "\x83&", "\x82\xA0", "\x81#", " ", "x",
                                          "Microsoft", "&#05&", "##", "&&"};
    std::mt19937 random(20240);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int nPieces = static_cast<int>(random() % 12);
        for (int i = 0; i < nPieces; ++i) text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        EXPECT_STREQ(DecodePhraseTokens(text.c_str()), DecodeTokenByToken(text.c_str())) << "text \"" << text << "\"";
        if (HasFailure()) break;
    }
    for (const char* pszText : {"", "&", "&00", "&00#", "\x83&00#", "\x83\x83&00#", "a&12#&12#&11#&10#b", "&&00##"})
        EXPECT_STREQ(DecodePhraseTokens(pszText), DecodeTokenByToken(pszText)) << pszText;
    EXPECT_STREQ(DecodePhraseTokens(nullptr), "");
}

TEST(PhraseTokens, DecodingTheEncodedVersionTextGivesItBack) {
    const char* texts[] = {
        "Microsoft(R) Windows(R) Operating System",
        "Copyright (C) Microsoft Corporation. All rights reserved.",
        "Microsoft(R) Windows NT(TM) Operating System",
        "Copyright (C) Microsoft Corp. 1981-1996",
        "Windows(TM) Operating System",
        "Microsoft\xae Windows\xae Operating System",  // the registered sign as a byte of its own
        "Microsoft(R) Windows(R) 2000 \x93\xfa\x96\x7b\x8c\xea\x94\xc5",  // ... 日本語版
        "Copyright(C) Microsoft Corp. 1992-1997",
    };
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        const CString encoded = EncodePhraseTokens(texts[i]);
        EXPECT_LT(encoded.GetLength(), static_cast<int>(std::strlen(texts[i]))) << "row " << i;
        EXPECT_STREQ(DecodePhraseTokens(encoded), texts[i]) << "row " << i;
    }
}
