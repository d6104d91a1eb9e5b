// item_report_test.cpp - report labels, the rendered tree, and the copy that drops wrappers.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fileinfo/text/report_layout.h"
#include "items/info_item.h"
#include "items/item_copy.h"
#include "items/item_report.h"

#define TOP "\x81\xa1"    // ■
#define INNER "\x81\xa0"  // □
#define VALUE "\x81\x9b"  // ○
#define EMPTY "\x81\x45"  // ・

namespace {

typedef std::vector<std::string> Lines;

Lines Render(const CInfoItem& item, int nWidth = 80, int nDepth = 0) {
    CStringArray array;
    RenderItemReport(&item, array, nWidth, nDepth);
    Lines lines;
    for (int i = 0; i < array.GetSize(); ++i) lines.push_back(array.GetAt(i).GetString());
    return lines;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace

TEST(RenderItemReport, MemoryTreeExample) {
    CInfoItem root;
    root.SetName("\x83\x81\x83\x82\x83\x8a");  // メモリ
    CInfoItem* physical = root.AddChild("\x95\xa8\x97\x9d\x83\x81\x83\x82\x83\x8a", "ignored");  // 物理メモリ
    physical->AddChild("\x83\x58\x83\x8d\x83\x62\x83\x67", "1");  // スロット
    EXPECT_EQ(Render(root), (Lines{
                                Blanks(6) + TOP " \x83\x81\x83\x82\x83\x8a",
                                Blanks(8) + INNER " \x95\xa8\x97\x9d\x83\x81\x83\x82\x83\x8a",
                                Blanks(12) + VALUE " \x83\x58\x83\x8d\x83\x62\x83\x67",
                                Blanks(16) + ": 1",
                            }));
}

TEST(RenderItemReport, LeavesAndBullets) {
    const struct {
        const char* pszName;
        const char* pszValue;
        int nDepth;
        Lines expected;
    } cases[] = {
        {"&#28&", "", 0, {Blanks(8) + EMPTY " LinkDate"}},       // a top-level leaf: eight blanks
        {"&#28& ", "", 0, {Blanks(8) + EMPTY " &#28& "}},        // not a code: shown as it is
        {"Name", "v", 1, {Blanks(10) + VALUE " Name", Blanks(14) + ": v"}},
        {"&12#", "&00#", 2, {Blanks(12) + VALUE " Copyright", Blanks(16) + ": Microsoft Corporation"}},
        {"Name", "v", -3, {Blanks(8) + VALUE " Name", Blanks(12) + ": v"}},  // a depth below 0 is 0
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CInfoItem item;
        item.SetNameValue(cases[i].pszName, cases[i].pszValue);
        EXPECT_EQ(Render(item, 80, cases[i].nDepth), cases[i].expected) << "row " << i;
    }
}

TEST(RenderItemReport, ItemWithChildrenShowsNoValue) {
    CInfoItem item;
    item.SetNameValue("Parent", "hidden");
    item.AddChild("Child", "");
    EXPECT_EQ(Render(item, 80, 1), (Lines{Blanks(8) + INNER " Parent", Blanks(12) + EMPTY " Child"}));
}

TEST(RenderItemReport, LongHeadingAndValueWrapToTheWidth) {
    CInfoItem item;
    item.SetNameValue("abcdefghijklmnop", "0123456789");
    // The heading is cut into pieces of 19 bytes; the value into segments of 20 - 12 - 3.
    EXPECT_EQ(Render(item, 20), (Lines{Blanks(8) + VALUE " abcdefgh", "ijklmnop", Blanks(12) + ": 01234",
                                       Blanks(12) + ": 56789"}));
}

TEST(RenderItemReport, AppendsToTheLines) {
    CInfoItem item;
    item.SetName("x");
    CStringArray lines;
    lines.Add("before");
    RenderItemReport(&item, lines, 80, 0);
    RenderItemReport(nullptr, lines, 80, 0);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_STREQ(lines.GetAt(0), "before");
}

namespace {

// The tree rendered as it first was: every heading formatted and laid out, the value's
// indent made as a string of its own.
void RenderAsFirstWritten(const CInfoItem* pItem, CStringArray& lines, int nWidth, int nDepth) {
    if (nDepth < 0) nDepth = 0;
    const int nIndent = 6 + 2 * nDepth;
    CString strLabel, strValue;
    GetReportLabel(pItem, strLabel, strValue);
    CString strHeading;
    if (!pItem->m_children.IsEmpty()) {
        strHeading.Format("%s%s %s", static_cast<const char*>(CString(' ', nIndent)), nDepth == 0 ? TOP : INNER,
                          static_cast<const char*>(strLabel));
        FormatLabelLines(lines, "", strHeading, nWidth, 0);
        for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
            RenderAsFirstWritten(pItem->m_children.GetNext(pos), lines, nWidth, nDepth + 1);
        return;
    }
    strHeading = CString(' ', nIndent + 2) + (strValue.IsEmpty() ? EMPTY " " : VALUE " ") + strLabel;
    FormatLabelLines(lines, "", strHeading, nWidth, 0);
    if (!strValue.IsEmpty()) FormatLabelLines(lines, strValue, CString(' ', nIndent + 2 + 4), nWidth, 0);
}

}  // namespace

TEST(RenderItemReport, GivesWhatTheFirstRenderingGave) {
    // Random trees, deep ones too (value indents past 80 blanks), with labels and values of
    // every length around the widths, tokens and label codes among them.
    static const char* const kTexts[] = {"", "a", "Slot", "&00#", "&#05&", "x\r\ny", "\x83\x81\x83\x82",
                                         "a rather long text that runs past a narrow width"};
    std::mt19937 random(424242);
    for (int nTree = 0; nTree < 300; ++nTree) {
        CInfoItem root;
        root.SetName(kTexts[random() % 8]);
        std::vector<CInfoItem*> items = {&root};
        const int nItems = static_cast<int>(random() % 60);
        for (int i = 0; i < nItems; ++i) {
            // Mostly a child of the newest item, so that some trees grow deep.
            CInfoItem* pParent = random() % 4 != 0 ? items.back() : items[random() % items.size()];
            items.push_back(pParent->AddChild(kTexts[random() % 8], kTexts[random() % 8]));
            // Texts that hold a NUL (as an archive may bring them) are shown up to it.
            if (random() % 10 == 0) items.back()->m_strName = CString("&#05&\0&00#", 10);
            if (random() % 10 == 0) items.back()->m_strValue = CString("\0&00#", 5);
        }
        const int nWidth = static_cast<int>(random() % 90) + 1;
        const int nDepth = static_cast<int>(random() % 4) - 1;
        CStringArray expected;
        RenderAsFirstWritten(&root, expected, nWidth, nDepth);
        Lines lines;
        for (int i = 0; i < expected.GetSize(); ++i) lines.push_back(expected.GetAt(i).GetString());
        EXPECT_EQ(Render(root, nWidth, nDepth), lines) << "tree " << nTree << ", width " << nWidth;
        if (HasFailure()) break;
    }
}

TEST(GetReportLabel, CodesAndTokens) {
    const struct {
        const char* pszName;
        const char* pszValue;
        const char* pszLabel;
        const char* pszValueText;
    } cases[] = {
        {"&#01&", "", "\x8a\xd6\x98\x41\x82\xc3\x82\xaf\x82\xe7\x82\xea\x82\xbd File Type", ""},  // 関連づけられた File Type
        {"&#12&", "&10#", "\x83\x76\x83\x89\x83\x43\x83\x49\x83\x8a\x83\x65\x83\x42", "Copyright (C)"},  // プライオリティ
        {"&#26&", "", "\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93\x81\x46print", ""},  // アクション：print
        {"&#32&", "", "WIN32_OWN_PROCESS", ""},
        {"&#33&", "", "&#33&", ""},                   // past the table
        {"x&#01&", "", "x&#01&", ""},                 // only the whole name is a code
        {"&12#", "&#12&", "Copyright", "&#12&"},      // a token is no code, and a code in a value stays
        {"&0E# &06#", "", "Windows Windows(R) Operating System", ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CInfoItem item;
        item.SetNameValue(cases[i].pszName, cases[i].pszValue);
        CString strLabel("old"), strValue("old");
        GetReportLabel(&item, strLabel, strValue);
        EXPECT_STREQ(strLabel, cases[i].pszLabel) << "row " << i;
        EXPECT_STREQ(strValue, cases[i].pszValueText) << "row " << i;
    }
}

TEST(CopyInfoTree, DropsEmptySingleChildWrappers) {
    CInfoItem outer;                            // empty, one child: dropped
    CInfoItem* inner = outer.AddChild("", "");  // empty, one child: dropped as well
    CInfoItem* kept = inner->AddChild("kept", "v");
    kept->m_dwAttributes = 0x01000820;
    kept->AddChild("", "");                     // empty leaf: copied
    kept->AddChild("b", "");
    std::unique_ptr<CInfoItem> copy(CopyInfoTree(&outer));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), kept);
    EXPECT_STREQ(copy->m_strName, "kept");
    EXPECT_STREQ(copy->m_strValue, "v");
    EXPECT_EQ(copy->m_dwAttributes, 0x01000820u);
    ASSERT_EQ(copy->m_children.GetCount(), 2);
    EXPECT_STREQ(copy->m_children.GetTail()->m_strName, "b");
    EXPECT_EQ(kept->m_children.GetCount(), 2);  // the source is left as it was

    CInfoItem two;                              // empty with two children: copied unchanged
    two.AddChild("a", "");
    two.AddChild("b", "");
    std::unique_ptr<CInfoItem> copyTwo(CopyInfoTree(&two));
    EXPECT_TRUE(copyTwo->m_strName.IsEmpty());
    EXPECT_EQ(copyTwo->m_children.GetCount(), 2);

    EXPECT_EQ(CopyInfoTree(nullptr), nullptr);
}

TEST(CopyInfoTree, TextsAreCutTo1023BytesWholeCharacters) {
    CInfoItem item;
    item.SetNameValue(std::string(2000, 'n').c_str(), (std::string(1022, 'v') + "\x95\x5c").c_str());
    std::unique_ptr<CInfoItem> copy(CopyInfoTree(&item));
    EXPECT_EQ(copy->m_strName.GetLength(), 1023);
    EXPECT_EQ(std::string(copy->m_strValue), std::string(1022, 'v'));  // 表 would be halved
}
