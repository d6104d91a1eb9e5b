// string_test.cpp - CString storage, search and case rules on double-byte texts.
#include <gtest/gtest.h>

#include <string>

#include "framework/string.h"

TEST(CStringTest, DataMemberIsThePlainText) {
    CString s("abc");
    static_assert(sizeof(CString) == sizeof(char*), "one pointer, as a host reading items in place expects");
    EXPECT_STREQ(*reinterpret_cast<const char* const*>(&s), "abc");
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(CStringTest, FindNeverMatchesOnATrailingByte) {
    // "表" is 0x95 0x5C in code page 932: its trailing byte is a backslash.
    CString s("\x95\x5C" "a\\b");
    EXPECT_EQ(s.Find('\\'), 3);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
}

TEST(CStringTest, MakeUpperLeavesDoubleByteCharactersAlone) {
    // 0x82 0x61 is a full-width letter whose trailing byte is a lower-case 'a' in ASCII.
    CString s("a\x82" "ab");
    s.MakeUpper();
    EXPECT_STREQ(s, "A\x82" "aB");
}

TEST(CStringTest, FormatAndAppend) {
    CString s;
    s.Format("%s %d", "x", 42);
    s += "!";
    EXPECT_STREQ(s, "x 42!");
    s = s.Mid(2);
    EXPECT_STREQ(s, "42!");
}

// A NUL inside a counted text (from an archive, CString(pch, n) or Append) is one character:
// every scanner moves past it and ends.
TEST(CStringTest, ScannersStepOverANulInsideTheText) {
    const CString s("b\0c\0\x95", 5);
    ASSERT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.Find('c'), 2);
    EXPECT_EQ(s.Find("c"), 2);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("cd"), -1);
    EXPECT_EQ(s.ReverseFind('c'), 2);
    EXPECT_EQ(s.ReverseFind('b'), 0);
    // A lead byte before a NUL is not paired with it: the NUL and the 'c' after it are found.
    const CString lead("\x82\0c", 3);
    EXPECT_EQ(lead.Find('c'), 2);
    CString upper("a\0b\x82\0c", 6);
    upper.MakeUpper();
    EXPECT_EQ(std::string(upper.GetString(), 6), std::string("A\0B\x82\0C", 6));
    upper.MakeLower();
    EXPECT_EQ(std::string(upper.GetString(), 6), std::string("a\0b\x82\0c", 6));
    EXPECT_EQ(CString("ab\0x", 4).CompareNoCase("AB"), 0);
}

TEST(CStringTest, FormatReusesItsRoomAndTakesAnyLength) {
    const struct {
        int nFill;  // length of the %s argument
    } cases[] = {{0}, {1}, {500}, {511}, {512}, {2000}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::string fill(static_cast<size_t>(cases[i].nFill), 'q');
        CString s;
        s.Format("<%s>%d", fill.c_str(), 7);
        EXPECT_EQ(std::string(s.GetString()), "<" + fill + ">7") << "case " << i;
        EXPECT_EQ(s.GetLength(), cases[i].nFill + 3) << "case " << i;
    }
    CString s;
    s.Format("%d MB", 4096);
    const char* pBefore = s.GetString();
    s.Format("%d KB", 12);
    EXPECT_EQ(s.GetString(), pBefore) << "a text that fits is formatted into the storage it has";
    EXPECT_STREQ(s, "12 KB");
}

TEST(CStringTest, PreallocateMakesRoomForTheWholeText) {
    CString s("ab");
    s.Preallocate(40);
    EXPECT_STREQ(s, "ab") << "the text is kept";
    const char* pRoom = s.GetString();
    for (int i = 0; i < 38; ++i) s += 'x';
    EXPECT_EQ(s.GetString(), pRoom) << "appending up to the preallocated length stays in the same storage";
    EXPECT_EQ(s.GetLength(), 40);
    CString empty;
    empty.Preallocate(0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringTest, FormatOfItsOwnText) {
    CString s("abc");
    s.Format("%s-%s", s.GetString(), s.GetString());
    EXPECT_STREQ(s, "abc-abc");
    CString t(std::string(600, 'z').c_str());
    t.Format("%s!", t.GetString() + 1);
    EXPECT_EQ(std::string(t.GetString()), std::string(599, 'z') + "!");
}
