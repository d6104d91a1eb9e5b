// text_fields_test.cpp - replacement, field splitting, quoted texts, backslash search and
// markup escaping, on double-byte texts and against the buffer sizes given.
#include <gtest/gtest.h>

#include <string>

#include "fileinfo/text/text_fields.h"
#include "tests/fileinfo/guarded_buffer.h"

// "表" is 0x95 0x5C and "ソ" is 0x83 0x5C in code page 932: their trailing bytes are backslashes.
#define HYO "\x95\x5c"
#define SO "\x83\x5c"

TEST(ReplaceString, Cases) {
    const struct {
        const char* pszText;
        const char* pszSearch;
        const char* pszReplace;
        const char* pszExpected;
    } cases[] = {
        {"a-b-c", "-", "--", "a--b--c"},        // a longer replacement holding the search text: once each
        {"abc", "x", "y", "abc"},
        {"aaa", "aa", "b", "ba"},               // left to right, never overlapping
        {"abc", "", "x", "abc"},                // an empty search text changes nothing
        {nullptr, "a", "b", ""},
        {"x" HYO "\\", "\\", "/", "x" HYO "/"},  // the trailing byte of 表 is no backslash
        {"a" HYO, "a\x95", "#", "a" HYO},       // a match may not end inside a character
        {SO SO, SO, "", ""},
        {"ab\x95", "\x95", "X", "abX"},         // a lone lead byte at the end is a character
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_STREQ(ReplaceString(cases[i].pszText, cases[i].pszSearch, cases[i].pszReplace), cases[i].pszExpected)
            << "row " << i;
}

TEST(ReplaceString, LongTextIsReplacedThroughout) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "ab" HYO;
    const CString result = ReplaceString(text.c_str(), "b" HYO, "-");
    EXPECT_EQ(result.GetLength(), 10000);
    EXPECT_EQ(result.Find("b"), -1);
}

TEST(ReplaceStringBuf, CutsToTheBufferAndRefusesNone) {
    GuardedBuffer cut(4);
    EXPECT_EQ(ReplaceStringBuf("abcdef", "x", "y", cut.Data(), cut.Size()), 1);
    EXPECT_EQ(cut.Bytes(), std::string("abc\0", 4));
    EXPECT_TRUE(cut.GuardsIntact());

    // A double-byte character that does not fit whole is left out, not halved.
    GuardedBuffer dbcs(4);
    EXPECT_EQ(ReplaceStringBuf("a-" HYO, "-", "b", dbcs.Data(), dbcs.Size()), 1);
    EXPECT_STREQ(dbcs.Text(), "ab");
    EXPECT_TRUE(dbcs.GuardsIntact());

    GuardedBuffer none(0);
    EXPECT_EQ(ReplaceStringBuf("abc", "b", "x", none.Data(), 0), 0);
    EXPECT_EQ(ReplaceStringBuf("abc", "b", "x", none.Data(), -5), 0);
    EXPECT_TRUE(none.Untouched());
    EXPECT_EQ(ReplaceStringBuf("abc", "b", "x", nullptr, 10), 0);
}

namespace {

struct FieldCase {
    const char* pszText;
    int nIndex;
    int nResult;
    const char* pszField;  // null: the buffer must stay untouched
};

void ExpectField(size_t nRow, const FieldCase& c, int nResult, const GuardedBuffer& buffer) {
    EXPECT_EQ(nResult, c.nResult) << "row " << nRow;
    if (c.pszField == nullptr)
        EXPECT_TRUE(buffer.Untouched()) << "row " << nRow;
    else
        EXPECT_STREQ(buffer.Text(), c.pszField) << "row " << nRow;
    EXPECT_TRUE(buffer.GuardsIntact()) << "row " << nRow;
}

}  // namespace

TEST(GetSepField, Cases) {
    const struct {
        const char* pszSep;
        FieldCase c;
    } cases[] = {
        {" ", {"a  b", 0, 3, "a"}},        // two blanks: three fields, the middle one empty
        {" ", {"a  b", 1, 3, ""}},
        {" ", {"a  b ", 2, 3, "b"}},       // a separator at the end adds no empty field
        {" ", {"a  b ", 3, 3, nullptr}},   // an index equal to the count copies nothing
        {",", {" x , y ,", 0, 2, "x"}},    // fields are trimmed
        {",", {"x,y", -1, 2, nullptr}},    // a negative index only counts
        {",", {"a,   ", 1, 2, ""}},        // a rest of blanks is an empty field
        {",", {"", 0, -1, nullptr}},
        {",", {nullptr, 0, -1, nullptr}},
        {"", {"a b", 0, 1, "a b"}},        // no separator to find in an empty one
        {"\\", {HYO "\\" SO, 0, 2, HYO}},  // trailing bytes 0x5C are not separators
        {"\\", {HYO "\\" SO, 1, 2, SO}},
        {"<>", {"a<>b<>", 1, 2, "b"}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(16);
        const int nResult = GetSepField(cases[i].c.pszText, cases[i].pszSep, cases[i].c.nIndex, buffer.Data(), buffer.Size());
        ExpectField(i, cases[i].c, nResult, buffer);
    }
}

TEST(GetSepField, FieldIsCutToTheBuffer) {
    GuardedBuffer buffer(3);
    EXPECT_EQ(GetSepField("abcdef,g", ",", 0, buffer.Data(), buffer.Size()), 2);
    EXPECT_EQ(buffer.Bytes(), std::string("ab\0", 3));
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST(GetSepField, BufferThatCannotTakeTheFieldGivesMinusTwo) {
    GuardedBuffer none(0);
    EXPECT_EQ(GetSepField("a,b", ",", 1, none.Data(), 0), -2);
    EXPECT_EQ(GetSepField("a,b", ",", 1, none.Data(), -1), -2);
    EXPECT_EQ(GetSepField("a,b", ",", 1, nullptr, 8), -2);
    EXPECT_TRUE(none.Untouched());
    EXPECT_EQ(GetSepField("a,b", ",", -1, nullptr, 0), 2);  // nothing to copy, nothing refused
}

TEST(GetSepField, ManyFieldsInALongText) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += i == 9999 ? "last," : "a,";
    char szField[8];
    EXPECT_EQ(GetSepField(text.c_str(), ",", 9999, szField, sizeof szField), 10000);
    EXPECT_STREQ(szField, "last");
}

TEST(GetQuotedSepField, Cases) {
    const struct {
        const char* pszSep;
        const char* pszQuote;
        FieldCase c;
    } cases[] = {
        {",", "\"", {"a,\"b,c\",d", 1, 3, "b,c"}},   // the quoted comma stays, the quotes go
        {",", "\"", {"a,\"b,c\",d", 2, 3, "d"}},
        {",", "\"", {" x\"y, z\"w , v ", 0, 2, "xy, zw"}},  // text around the quotes joins the field
        {",", "\"", {"a,b,", 2, 3, ""}},             // a separator at the end adds an empty field
        {",", "\"", {"a,\"b,c", 1, 2, "b,c"}},       // a quote never closed ends the split
        {",", "\"", {"a,\"b , c  ", 1, 2, "b , c"}},
        {",", "\"", {"a,\"b,c\"", -1, 2, nullptr}},  // a closing quote at the end adds no field
        {",", "\"", {"a,\"b\"", 1, 2, "b"}},         // the last field drops its quotes too
        {",", "\"", {"\"a,b\",", 1, 2, ""}},
        {"<>", "''", {"a<>''b<>c''<>d", 1, 3, "b<>c"}},  // separator and quote of several bytes
        {"\\", "\"", {HYO "\\" SO, 1, 2, SO}},       // trailing bytes 0x5C are not separators
        {",", "\"", {"", 0, -1, nullptr}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(16);
        const int nResult = GetQuotedSepField(cases[i].c.pszText, cases[i].pszSep, cases[i].pszQuote, cases[i].c.nIndex,
                                              buffer.Data(), buffer.Size());
        ExpectField(i, cases[i].c, nResult, buffer);
    }
    EXPECT_EQ(GetQuotedSepField("a,b", ",", "\"", 0, nullptr, 4), -2);
}

TEST(GetQuotedString, Cases) {
    const FieldCase cases[] = {
        {"say \"a\" and \"\" then \"b", 0, 2, "a"},  // the last unpaired quote is ignored
        {"say \"a\" and \"\" then \"b", 1, 2, ""},
        {"say \"a\" and \"\" then \"b", 2, -1, nullptr},
        {"\"x\"y\"", 0, 1, "x"},                     // three quotes: one entry
        {"\"x\"y\"", 1, -1, nullptr},
        {"\"x\"", -1, 1, nullptr},
        {"\"" HYO "\"", 0, 1, HYO},
        {"no quotes", 0, -1, nullptr},
        {"", 0, -1, nullptr},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(16);
        ExpectField(i, cases[i], GetQuotedString(cases[i].pszText, cases[i].nIndex, buffer.Data(), buffer.Size()), buffer);
    }
    EXPECT_EQ(GetQuotedString("\"x\"", 0, nullptr, 4), -2);
}

TEST(FindLastBackslash, Cases) {
    const struct {
        const char* pszText;
        int nExpected;
    } cases[] = {
        {"a\\b\\c", 3}, {"\\", 0}, {HYO, -1}, {"a\\" HYO SO, 1}, {"", -1}, {nullptr, -1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(FindLastBackslash(cases[i].pszText), cases[i].nExpected) << "row " << i;
}

TEST(EscapeXmlText, Cases) {
    const struct {
        const char* pszText;
        int nSize;
        const char* pszExpected;
    } cases[] = {
        {"a&b<c>d'e\"f", 64, "a&amp;b&lt;c&gt;d&apos;e&quot;f"},
        {"\t\xb1", 16, "  "},               // a tab and a single-byte katakana character
        {HYO SO, 16, HYO SO},               // double-byte characters pass whole
        {"ab\x95", 16, "ab "},              // a lead byte without its trailing byte
        {"&&&", 10, "&amp;"},               // a second entity would not fit with the zero
        {"abcd", 7, "a"},
        {"abc", 6, ""},
        {"", 8, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(cases[i].nSize);
        EXPECT_EQ(EscapeXmlText(cases[i].pszText, buffer.Data(), buffer.Size()), 1) << "row " << i;
        EXPECT_STREQ(buffer.Text(), cases[i].pszExpected) << "row " << i;
        // The whole buffer is zero-filled behind the text, and nothing beyond it is touched.
        const std::string bytes = buffer.Bytes();
        EXPECT_EQ(bytes.find_first_not_of('\0', std::string(cases[i].pszExpected).size()), std::string::npos) << "row " << i;
        EXPECT_TRUE(buffer.GuardsIntact()) << "row " << i;
    }
}

TEST(EscapeXmlText, NoBufferNoWrite) {
    GuardedBuffer none(0);
    EXPECT_EQ(EscapeXmlText("a", none.Data(), 0), 0);
    EXPECT_EQ(EscapeXmlText("a", none.Data(), -3), 0);
    EXPECT_TRUE(none.Untouched());
    EXPECT_EQ(EscapeXmlText("a", nullptr, 8), 0);
}
