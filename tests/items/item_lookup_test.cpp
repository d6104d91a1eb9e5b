// item_lookup_test.cpp - children by kind, position and name; clean values; query numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32.h"
#include "items/info_item.h"
#include "items/item_lookup.h"
#include "tests/support/test_support.h"

namespace {

// The attributes are set as a whole. The kind is stored in them as its number times 0x100, so
// 0x400, 0x800 and 0x1000 mark kinds 4, 8 and 16.
CInfoItem* AddKind(CInfoItem& parent, const char* pszName, const char* pszValue, DWORD dwAttributes) {
    CInfoItem* pChild = parent.AddChild(pszName, pszValue);
    pChild->m_dwAttributes = dwAttributes;
    return pChild;
}

std::vector<std::string> NamesOf(const CInfoItem& item) {
    std::vector<std::string> names;
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;)
        names.push_back(item.m_children.GetNext(pos)->m_strName.GetString());
    return names;
}

}  // namespace

TEST(PruneChildren, KeepsKindFourInOrder) {
    CInfoItem item;
    AddKind(item, "first", "", 0x400);
    AddKind(item, "second", "", 0x800)->AddChild("grandchild", "");
    AddKind(item, "third", "", 0x400);
    AddKind(item, "flags", "", 0x01000420);  // order key and flag around kind 4
    AddKind(item, "none", "", 0);
    // The result is the number of children kept, not removed: three of the five stay. "second"
    // goes together with its grandchild.
    EXPECT_EQ(PruneChildren(&item), 3);
    EXPECT_EQ(NamesOf(item), (std::vector<std::string>{"first", "third", "flags"}));

    CInfoItem empty;
    EXPECT_EQ(PruneChildren(&empty), 0);
    EXPECT_EQ(PruneChildren(nullptr), 0);
}

// Positions count from zero, and one outside the list gives null, as does a null parent.
TEST(GetChildAt, Positions) {
    CInfoItem item;
    CInfoItem* a = AddKind(item, "a", "", 0);
    CInfoItem* b = AddKind(item, "b", "", 0);
    EXPECT_EQ(GetChildAt(&item, 0), a);
    EXPECT_EQ(GetChildAt(&item, 1), b);
    EXPECT_EQ(GetChildAt(&item, 2), nullptr);
    EXPECT_EQ(GetChildAt(&item, -1), nullptr);
    EXPECT_EQ(GetChildAt(nullptr, 0), nullptr);
}

TEST(FindChildByKind, PositionCountsMatchesOnly) {
    CInfoItem item;
    CInfoItem* k8a = AddKind(item, "a", "", 0x800);
    AddKind(item, "x", "", 0x400);
    AddKind(item, "y", "", 0x1000);
    // The bit 0x20000 lies outside the kind, so this child is still of kind 8.
    CInfoItem* k8b = AddKind(item, "b", "", 0x20800);
    CInfoItem* k16 = item.m_children.GetAt(item.m_children.FindIndex(2));
    EXPECT_EQ(FindKind8Child(&item, 0), k8a);
    // b is fourth in the list but second among the children of kind 8, so position 1 finds it.
    EXPECT_EQ(FindKind8Child(&item, 1), k8b);
    EXPECT_EQ(FindKind8Child(&item, 2), nullptr);
    EXPECT_EQ(FindKind16Child(&item, 0), k16);
    EXPECT_EQ(FindKind4Child(&item, -1), nullptr);
    EXPECT_EQ(FindChildByKind(&item, 0, 0x20), nullptr);  // a flag is no kind
}

TEST(FindChildByKindAndName, KindAndExactName) {
    CInfoItem item;
    AddKind(item, "Size", "wrong kind", 0x400);
    CInfoItem* first = AddKind(item, "Size", "first", 0x800);
    AddKind(item, "Size", "second", 0x800);
    // The earlier child of the same name is passed over because its kind is 4. Among those that
    // fit both conditions, the first in the list wins.
    EXPECT_EQ(FindKind8ChildByName(&item, "Size"), first);
    EXPECT_EQ(FindKind8ChildByName(&item, "size"), nullptr);
    EXPECT_EQ(FindKind16ChildByName(&item, "Size"), nullptr);
    EXPECT_EQ(FindKind4ChildByName(nullptr, "Size"), nullptr);
}

// One pair of quotes is removed first, and only if it forms the outermost characters; white space
// is trimmed after that. In the first row blanks surround the quotes, so the quotes survive the
// first step and only the blanks go. Inner quotes stay, as in a"b.
TEST(GetChildValueByKind, QuotesThenWhiteSpace) {
    const struct {
        const char* pszValue;
        const char* pszExpected;
    } cases[] = {
        {"  \"1024\"  ", "\"1024\""},  // blanks outside the quotes keep them
        {"\" 1024 \"", "1024"},
        {"\"", ""},                    // a lone quote
        {"\"\"", ""},
        {"\"a\"b\"", "a\"b"},
        {"\t512 MB\r\n", "512 MB"},
        {"\"\x95\x5c\"", "\x95\x5c"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CInfoItem item;
        AddKind(item, "Size", cases[i].pszValue, 0x800);
        EXPECT_STREQ(GetKind8Value(&item, "Size"), cases[i].pszExpected) << "row " << i;
        // The child is of kind 8, so a kind 4 lookup under the same name finds nothing and returns
        // an empty text.
        EXPECT_STREQ(GetKind4Value(&item, "Size"), "") << "row " << i;
    }
}

TEST(GetKind16QuotedValue, FirstQuotedText) {
    CInfoItem item;
    AddKind(item, "Caption", "disk \"12 MB\" and \"x\"", 0x1000);
    AddKind(item, "Plain", "no quotes", 0x1000);
    // The result is the text between the first two quotes; the later "x" is ignored. A value
    // without quotes and a missing child both give an empty text, so a caller cannot tell them
    // apart.
    EXPECT_STREQ(GetKind16QuotedValue(&item, "Caption"), "12 MB");
    EXPECT_STREQ(GetKind16QuotedValue(&item, "Plain"), "");
    EXPECT_STREQ(GetKind16QuotedValue(&item, "Missing"), "");
}

// The value is cleaned of quotes and blanks first, then its leading digits are read: "512 MB"
// gives 512 and "abc 5" gives 0. The range is that of an unsigned 32-bit number. A missing child
// or one of another kind also yields 0, which looks the same as a real zero.
TEST(GetWmiQueryValueDword, NumbersAndItsTwoLogLines) {
    CInfoItem item;
    AddKind(item, "Capacity", "512 MB", 0x800);
    AddKind(item, "Max", "4294967295", 0x800);
    AddKind(item, "Quoted", "\" 77 \"", 0x800);
    AddKind(item, "Word", "abc 5", 0x800);
    AddKind(item, "Other", "9", 0x400);
    const struct {
        const char* pszName;
        DWORD dwExpected;
    } cases[] = {
        {"Capacity", 512}, {"Max", 0xFFFFFFFF}, {"Quoted", 77}, {"Word", 0}, {"Other", 0}, {"Missing", 0},
    };
    SetDllDirectoryA(BuildPath("logcases/core").c_str());
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // A new capture for every row shows that each call writes its own two lines, even when no
        // child is found.
        LogCapture log;
        EXPECT_EQ(GetWmiQueryValueDword(&item, cases[i].pszName), cases[i].dwExpected) << "row " << i;
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Get WMI Query Value DWORD", "Return"})) << "row " << i;
    }
    // The search directory applies to the whole process, so it is reset for the tests that follow.
    SetDllDirectoryA(nullptr);
}
