// code_name_table_test.cpp - names of single codes and of flag masks.
#include <gtest/gtest.h>

#include "items/code_name_table.h"
#include "module/display_text.h"

TEST(CodeNameTable, FlagNames) {
    CCodeNameTable table;
    table.AddName(1, "Red");
    table.AddName(2, "Green");
    table.AddName(4, "Blue");
    table.AddName(0, "Never");   // no bit to share with any mask
    table.AddName(6, "Cyan");    // either of its bits is enough
    const struct {
        DWORD dwMask;
        const char* pszExpected;
    } cases[] = {
        {5, "Red, Blue, Cyan"},
        {8, ""},
        {2, "Green, Cyan"},
        {0xFFFFFFFF, "Red, Green, Blue, Cyan"},
        {0, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_STREQ(table.GetFlagNames(cases[i].dwMask), cases[i].pszExpected) << "row " << i;
}

TEST(CodeNameTable, EveryMatchBringsItsSeparatorEvenWithAnEmptyName) {
    CCodeNameTable table;
    table.AddName(1, "");
    table.AddName(2, "B");
    EXPECT_STREQ(table.GetFlagNames(3), ", B");
}

TEST(CodeNameTable, NameOfACode) {
    CCodeNameTable table;
    table.AddName(7, "first");
    table.AddName(7, "second");
    table.AddName(0xFFFFFFFF, "all");
    EXPECT_STREQ(table.GetNameOf(7), "first");
    EXPECT_STREQ(table.GetNameOf(0xFFFFFFFF), "all");
    // No entry: the display text 2030, which this module's string table does not hold.
    EXPECT_STREQ(table.GetNameOf(8), LoadDisplayString(2030));
    EXPECT_STREQ(table.GetNameOf(8), "");
}

TEST(CodeNameTable, EntriesInInsertionOrder) {
    CCodeNameTable table;
    EXPECT_EQ(table.GetNameCount(), 0);
    table.AddName(9, "nine");
    table.AddName(3, "three");
    ASSERT_EQ(table.GetNameCount(), 2);
    EXPECT_EQ(table.GetEntryAt(0)->m_dwCode, 9u);
    EXPECT_STREQ(table.GetEntryAt(1)->m_strName, "three");
    EXPECT_EQ(table.GetEntryAt(2), nullptr);
    EXPECT_EQ(table.GetEntryAt(-1), nullptr);
}
