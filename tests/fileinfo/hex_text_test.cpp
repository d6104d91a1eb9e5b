// hex_text_test.cpp - hexadecimal texts of each length, to bytes, and decimal texts.
#include <gtest/gtest.h>

#include <cstring>

#include "fileinfo/text/hex_text.h"

// "ア" is 0x83 0x41 in code page 932: its trailing byte reads as the hexadecimal digit A.
#define A_KANA "\x83\x41"

TEST(HexToNumber, EachLength) {
    const struct {
        const char* pszText;
        unsigned nByte, nWord, nDword;
    } cases[] = {
        {"1f", 0x1F, 0x1F, 0x1F},                 // lower case as upper case
        {"FF", 0xFF, 0xFF, 0xFF},
        {"1", 0, 1, 1},                            // a byte needs exactly two characters
        {"123", 0, 0x123, 0x123},
        {"ABCD", 0, 0xABCD, 0xABCD},
        {"12345", 0, 0, 0x12345},                  // too long for a word
        {"1234abcd", 0, 0, 0x1234ABCD},
        {"FFFFFFFF", 0, 0, 0xFFFFFFFF},
        {"123456789", 0, 0, 0},                    // too long for a double word
        {"G1", 1, 1, 1},                           // a non-digit counts 0
        {A_KANA, 0, 0, 0},                         // no digit hides in a double-byte character
        {"1" A_KANA, 0, 0x100, 0x100},
        {"", 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(HexToByte(cases[i].pszText), cases[i].nByte) << "row " << i;
        EXPECT_EQ(HexToWord(cases[i].pszText), cases[i].nWord) << "row " << i;
        EXPECT_EQ(HexToDword(cases[i].pszText), cases[i].nDword) << "row " << i;
    }
}

TEST(HexToBytes, PairsInOrderOddLengthFilledInFront) {
    BYTE buffer[6];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(HexToBytes("abc", buffer, 2), 2);
    EXPECT_EQ(buffer[0], 0x0A);
    EXPECT_EQ(buffer[1], 0xBC);
    EXPECT_EQ(buffer[2], 0xEE);

    EXPECT_EQ(HexToBytes("0102ff", buffer, 6), 3);
    EXPECT_EQ(buffer[2], 0xFF);
    EXPECT_EQ(HexToBytes("", buffer, 0), 0);
}

TEST(HexToBytes, RefusesWithoutWritingWhenTheBytesDoNotFit) {
    BYTE buffer[4];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(HexToBytes("abc", buffer, 1), -1);
    EXPECT_EQ(HexToBytes("ab", buffer, -1), -1);  // a negative capacity is no capacity
    EXPECT_EQ(HexToBytes("ab", nullptr, 4), -1);
    for (BYTE b : buffer) EXPECT_EQ(b, 0xEE);
}

TEST(TextToLong, HexadecimalOrDecimal) {
    const struct {
        const char* pszText;
        LONG nExpected;
    } cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"0x", 0},                  // too short for the hexadecimal form: decimal 0
        {"0X123456789", 0},         // nine hexadecimal digits
        {"0xFFFFFFFF", -1},
        {"4294967295", -1},         // decimal beyond 31 bits wraps, as the 32-bit pattern
        {"x12", 0},
        {nullptr, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(TextToLong(cases[i].pszText), cases[i].nExpected) << "row " << i;
}

TEST(HexToLittleEndian, OnlyEightCharacters) {
    BYTE buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    HexToLittleEndian("12345678", buffer);
    EXPECT_EQ(buffer[0], 0x78);
    EXPECT_EQ(buffer[1], 0x56);
    EXPECT_EQ(buffer[2], 0x34);
    EXPECT_EQ(buffer[3], 0x12);

    const char* wrong[] = {"1234567", "123456789", ""};
    for (size_t i = 0; i < sizeof wrong / sizeof wrong[0]; ++i) {
        BYTE untouched[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        HexToLittleEndian(wrong[i], untouched);
        for (BYTE b : untouched) EXPECT_EQ(b, 0xEE) << "row " << i;
    }
}
