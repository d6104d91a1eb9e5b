// display_text_test.cpp - loading display texts into buffers of any size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "module/host_sdk.h"
#include "module/display_text.h"

TEST(LoadDisplayText, CutsToTheBufferSize) {
    char szBuffer[8];
    std::memset(szBuffer, 'x', sizeof szBuffer);
    EXPECT_EQ(LoadDisplayText(szBuffer, 4, 2599), 1);
    EXPECT_STREQ(szBuffer, "Tot");
    EXPECT_EQ(szBuffer[4], 'x') << "nothing written past the size";
}

TEST(LoadDisplayText, NeverSplitsADoubleByteCharacter) {
    // "メモリ" is three double-byte characters: five bytes of room hold two of them.
    char szBuffer[8];
    std::memset(szBuffer, 'x', sizeof szBuffer);
    EXPECT_EQ(LoadDisplayText(szBuffer, 6, 2126), 1);
    EXPECT_STREQ(szBuffer, "\x83\x81\x83\x82");
}

TEST(LoadDisplayText, MissingNumberOrNoRoomLeavesTheBufferAlone) {
    char szBuffer[8] = "keep";
    EXPECT_EQ(LoadDisplayText(szBuffer, sizeof szBuffer, 2030), 0);
    EXPECT_STREQ(szBuffer, "keep");
    EXPECT_EQ(LoadDisplayText(szBuffer, 0, 2599), 0);
    EXPECT_EQ(LoadDisplayText(szBuffer, -1, 2599), 0);
    EXPECT_STREQ(szBuffer, "keep");
    EXPECT_EQ(LoadDisplayText(nullptr, 8, 2599), 0);
}

TEST(GetDisplayText, SharedBufferAndEmptyForMissing) {
    const char* p = GetDisplayText(2608);
    EXPECT_STREQ(p, "\x95\x73\x96\xBE");  // "不明"
    EXPECT_EQ(GetDisplayText(2030), p);
    EXPECT_STREQ(p, "");
    EXPECT_EQ(LoadDisplayString(2030), "");
    EXPECT_EQ(LoadDisplayString(2599), "Total Width");
}

TEST(DisplayTextKeeping, KeptTextsServeLaterLookupsUntilFreed) {
    SetDisplayTextKeeping(true);
    const char* pFirst = FindDisplayText(IDS_SLOT);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(FindDisplayText(IDS_SLOT), pFirst) << "the kept text, not a new load";
    EXPECT_STREQ(pFirst, "\x83\x58\x83\x8D\x83\x62\x83\x67");  // スロット
    EXPECT_EQ(FindDisplayText(2030), nullptr);
    EXPECT_EQ(FindDisplayText(2030), nullptr) << "a missing number stays missing once kept";
    FreeDisplayTexts();
    EXPECT_STREQ(FindDisplayText(IDS_SLOT), "\x83\x58\x83\x8D\x83\x62\x83\x67") << "loaded again after freeing";

    SetDisplayTextKeeping(false);
    EXPECT_STREQ(FindDisplayText(IDS_UNKNOWN), "\x95\x73\x96\xBE");  // 不明
    EXPECT_STREQ(FindDisplayText(IDS_SLOT), "\x83\x58\x83\x8D\x83\x62\x83\x67");
    EXPECT_EQ(FindDisplayText(2030), nullptr);
    char szBuffer[8];
    EXPECT_EQ(LoadDisplayText(szBuffer, sizeof szBuffer, 2599), 1);
    EXPECT_STREQ(szBuffer, "Total W");
    SetDisplayTextKeeping(true);
}

TEST(DisplayTextKeeping, StopFreesTheKeptTexts) {
    SetDisplayTextKeeping(true);  // starts with nothing kept
    FindDisplayText(IDS_SLOT);
    FindDisplayText(IDS_BANK);
    FindDisplayText(IDS_BANK);
    EXPECT_EQ(KeptDisplayTextCount(), 2);
    StopDLL();
    EXPECT_EQ(KeptDisplayTextCount(), 0);
    // The next lookup loads anew, and the table's texts are what they were.
    EXPECT_STREQ(FindDisplayText(IDS_BANK), "\x83\x6F\x83\x93\x83\x4E");  // バンク
    EXPECT_EQ(KeptDisplayTextCount(), 1);
}

TEST(DisplayTextKeeping, KeptTextsAreFoundInAnyOrderOfAsking) {
    // Numbers of the table and missing ones, asked in a shuffled order, some twice: each kept
    // text is the one a fresh load gives.
    const UINT kNumbers[] = {2599, 2009, 2030, 2122, 2114, 2056, 2113, 9999, 2009, 2417, 2000, 2678, 2599, 2114};
    SetDisplayTextKeeping(false);
    std::vector<std::string> fresh;
    for (UINT nId : kNumbers) fresh.push_back(FindDisplayText(nId) != nullptr ? FindDisplayText(nId) : "(missing)");
    SetDisplayTextKeeping(true);
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (size_t i = 0; i < sizeof kNumbers / sizeof kNumbers[0]; ++i) {
            const char* pszText = FindDisplayText(kNumbers[i]);
            EXPECT_EQ(pszText != nullptr ? pszText : "(missing)", fresh[i]) << "number " << kNumbers[i];
        }
    }
    EXPECT_EQ(KeptDisplayTextCount(), 11);
    SetDisplayTextKeeping(true);
}
