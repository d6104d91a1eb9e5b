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

TEST(LoadDisplayString, TextsOfTheModulesTable) {
    EXPECT_STREQ(LoadDisplayString(2599), "Total Width");
    EXPECT_STREQ(LoadDisplayString(2417), "") << "driver texts are not in the module's table";
}

// What each number answers, whole and cut: a missing text as a marker no text holds.
std::vector<std::string> Answers(const std::vector<UINT>& ids) {
    std::vector<std::string> answers;
    for (UINT nId : ids) {
        const char* psz = FindDisplayText(nId);
        answers.push_back(psz != nullptr ? psz : "\x01missing");
        for (int nSize : {1, 2, 5, 6, 256})
            answers.push_back(std::to_string(nSize) + ":" + LoadDisplayString(nId, nSize).GetString());
    }
    return answers;
}

TEST(DisplayTextKeeping, KeptLookupsAnswerAsFreshLoadsForEveryNumber) {
    // The memory texts first, then a run of numbers around them: more numbers than are kept,
    // present and missing, so that kept numbers share slots of the index.
    std::vector<UINT> ids = {IDS_INSTALLED_SIZE, IDS_MANUFACTURER, IDS_SLOT, IDS_SERIAL_NUMBER, IDS_ASSET_TAG,
                             IDS_MEMORY, IDS_PHYSICAL_MEMORY, IDS_BANK, IDS_SPEED, IDS_MEMORY_TYPE,
                             IDS_LOGICAL_MEMORY, IDS_TOTAL_WIDTH, IDS_DATA_WIDTH, IDS_PART_NUMBER,
                             IDS_FORM_FACTOR, IDS_TYPE_DETAIL, IDS_OS_PHYSICAL, IDS_UNKNOWN};
    for (UINT nId = 2000; nId < 2700; ++nId) ids.push_back(nId);
    SetDisplayTextKeeping(false);
    const std::vector<std::string> fresh = Answers(ids);
    SetDisplayTextKeeping(true);
    for (int nPass = 0; nPass < 2; ++nPass) {
        const std::vector<std::string> kept = Answers(ids);
        ASSERT_EQ(kept.size(), fresh.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], fresh[i]) << "number " << ids[i / 6] << ", answer " << i % 6 << ", pass " << nPass;
    }
    EXPECT_LT(KeptDisplayTextCount(), static_cast<int>(ids.size())) << "the table keeps a bounded number";
    FreeDisplayTexts();
}

TEST(DisplayTextKeeping, EveryTextOfTheTableIsKept) {
    // The memory tree's and the check-up's texts together: a request that shows them all
    // must find each one kept after its first load, not load the ones past a cap anew.
    SetDisplayTextKeeping(false);
    std::vector<UINT> present;
    for (UINT nId = 2000; nId < 3000; ++nId)
        if (FindDisplayText(nId) != nullptr) present.push_back(nId);
    ASSERT_GT(present.size(), 64u) << "the table holds the tree's and the check-up's texts";
    SetDisplayTextKeeping(true);
    std::vector<const char*> first;
    for (UINT nId : present) first.push_back(FindDisplayText(nId));
    EXPECT_EQ(KeptDisplayTextCount(), static_cast<int>(present.size()));
    for (size_t i = 0; i < present.size(); ++i)
        EXPECT_EQ(FindDisplayText(present[i]), first[i]) << "number " << present[i] << " is a new load";
    FreeDisplayTexts();
}
