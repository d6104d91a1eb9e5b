// memory_items_test.cpp - the readers' display texts: the copy and the view agree.
#include <gtest/gtest.h>

#include "memory/memory_items.h"
#include "module/display_text.h"

// Checks that MemoryTextView and MemoryText give the same text, and that the view points straight
// into the display table, leaving the caller's buffer empty.
TEST(MemoryTextViewTest, IsTheTextMemoryTextCopies) {
    for (UINT nId : {IDS_BANK, IDS_SLOT, IDS_MEMORY_CHECKUP, IDS_CHECKUP_USABLE_ALL, IDS_UNKNOWN}) {
        CString strCut;
        const char* pszView = MemoryTextView(nId, &strCut);
        EXPECT_STREQ(pszView, MemoryText(nId)) << nId;
        EXPECT_FALSE(MemoryText(nId).IsEmpty()) << nId;
        EXPECT_EQ(pszView, FindDisplayText(nId)) << "a text that fits is not copied: " << nId;
        EXPECT_TRUE(strCut.IsEmpty()) << nId;
    }
    CString strCut;
    // An unlisted number gives an empty text, not a null pointer.
    EXPECT_STREQ(MemoryTextView(2030, &strCut), "") << "a number the table lacks";
    EXPECT_STREQ(NumberedName(IDS_SLOT, 3), MemoryText(IDS_SLOT) + " 3");
}
