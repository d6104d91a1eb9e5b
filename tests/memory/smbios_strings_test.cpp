// smbios_strings_test.cpp - GetNthString on string sets and name lists, within its bound, and
// the bit names taken from such a list.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "items/info_item.h"
#include "memory/memory_items.h"
#include "memory/smbios_strings.h"

namespace {

TEST(GetNthStringTest, WalksTheListToItsEnd) {
    static const char kSet[] = "Alpha\0Beta\0\0Ghost";
    static const char kEmptyFirst[] = "\0One\0Two\0";
    static const char kEmptySet[] = "\0\0Ghost";
    struct Case {
        const char* pList;
        size_t nSize;
        int nIndex;
        const char* pszExpected;  // null: no name
    };
    const Case cases[] = {
        {kSet, sizeof kSet, 0, "Alpha"},
        {kSet, sizeof kSet, 1, "Beta"},
        // The set ends at its double NUL: what lies after it is no name.
        {kSet, sizeof kSet, 2, nullptr},
        {kSet, sizeof kSet, -1, nullptr},
        {kEmptyFirst, sizeof kEmptyFirst, 0, ""},
        {kEmptyFirst, sizeof kEmptyFirst, 1, "One"},
        {kEmptyFirst, sizeof kEmptyFirst, 2, "Two"},
        {kEmptyFirst, sizeof kEmptyFirst, 3, nullptr},
        {kEmptySet, sizeof kEmptySet, 0, nullptr},
        {kEmptySet, sizeof kEmptySet, 1, nullptr},
        // A set without its closing NUL ends at the bound; a name the bound cuts is no name.
        {kSet, 11, 1, "Beta"},
        {kSet, 10, 1, nullptr},
        {kSet, 10, 0, "Alpha"},
        {kSet, 1, 0, nullptr},
        {kSet, 0, 0, nullptr},
        {nullptr, 0, 0, nullptr},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        const char* pName = GetNthString(c.pList, c.nIndex, c.pList + c.nSize);
        if (c.pszExpected == nullptr) {
            EXPECT_EQ(pName, nullptr) << "row " << i;
        } else {
            ASSERT_NE(pName, nullptr) << "row " << i;
            EXPECT_EQ(std::string(pName), c.pszExpected) << "row " << i;
            EXPECT_GE(pName, c.pList) << "row " << i;
            EXPECT_LT(pName, c.pList + c.nSize) << "row " << i;
        }
    }
}

TEST(GetNthStringTest, ConstantListsAreBoundedByTheirSize) {
    static const char kNames[] = "\0Other\0Unknown\0";
    EXPECT_STREQ(GetNthString(kNames, 0), "");
    EXPECT_STREQ(GetNthString(kNames, 2), "Unknown");
    EXPECT_EQ(GetNthString(kNames, 3), nullptr);
    // A list whose last name is followed by one NUL only ends at the array's end.
    static const char kUnclosed[3] = {'A', '\0', 'B'};
    EXPECT_STREQ(GetNthString(kUnclosed, 0), "A");
    EXPECT_EQ(GetNthString(kUnclosed, 1), nullptr);
}

}  // namespace

TEST(AddBitNameChildrenTest, NamesInOneWalkAreTheNthStrings) {
    // Lists of names, empty ones, early ends (two NULs) and bounds that cut a name off; the
    // children must be named as GetNthString names bit by bit.
    static const char* const kPieces[] = {"Other", "", "EDO", "Reserved(B13)", "x"};
    std::mt19937 random(1616);
    for (int n = 0; n < 5000; ++n) {
        std::string list;
        for (int i = static_cast<int>(random() % 20); i > 0; --i) list += std::string(kPieces[random() % 5]) + '\0';
        if (random() % 2 == 0) list += '\0';
        const size_t nBound = list.empty() ? 0 : random() % (list.size() + 1);
        const std::vector<char> exact(list.begin(), list.begin() + static_cast<long>(nBound));
        const WORD wBits = static_cast<WORD>(random());
        CInfoItem parent;
        AddBitNameChildren(&parent, wBits, exact.data(), exact.data() + exact.size());
        std::vector<std::string> names, expected;
        for (POSITION pos = parent.m_children.GetHeadPosition(); pos != nullptr;)
            names.push_back(parent.m_children.GetNext(pos)->m_strName.GetString());
        for (int nBit = 0; nBit < 16; ++nBit) {
            if ((wBits & (1u << nBit)) == 0) continue;
            const char* pName = GetNthString(exact.data(), nBit, exact.data() + exact.size());
            expected.push_back(pName != nullptr ? pName : "");
        }
        EXPECT_EQ(names, expected) << "list of " << list.size() << " bytes bounded at " << nBound;
        if (HasFailure()) break;
    }
}
