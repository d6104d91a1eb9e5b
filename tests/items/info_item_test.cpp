// info_item_test.cpp - building, searching, sorting, clearing and archiving items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/win32.h"
#include "items/info_item.h"
#include "tests/support/test_support.h"

namespace {

typedef std::vector<BYTE> Bytes;

// Closing the archive flushes what its buffer still holds, so the bytes are complete before
// GetData reads them. The inner block also ends the archive's life before that of the file it
// points to.
Bytes Serialized(CInfoItem& item, int nBufferSize = CArchive::kDefaultBufferSize) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufferSize);
        item.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// GetNext returns the current child and moves the position on, which is why the loop header has no
// step of its own.
std::string ChildNames(const CInfoItem& item) {
    std::string names;
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;) {
        if (!names.empty()) names += ",";
        names += item.m_children.GetNext(pos)->m_strName.GetString();
    }
    return names;
}

// A file that refuses every write from the given byte offset on, once; later writes succeed.
class RefusingFile : public CMemFile {
public:
    explicit RefusingFile(size_t nRefuseAt) : m_nRefuseAt(nRefuseAt) {}
    // The refusal is reported through the return code, not by a throw from here. Offered bytes are
    // counted before the test, refused ones included, so with one-byte writes and a limit of 24
    // the 25th byte, at offset 24, is the one turned down: 25 > 24. The flag then lets every later
    // write through.
    int WriteBytes(const void* pBuffer, UINT nCount, LONG* plOsError) override {
        m_nOffered += nCount;
        if (!m_bRefused && m_nOffered > m_nRefuseAt) {
            m_bRefused = true;
            return CFileException::diskFull;
        }
        return CMemFile::WriteBytes(pBuffer, nCount, plOsError);
    }

private:
    size_t m_nRefuseAt;
    size_t m_nOffered = 0;
    bool m_bRefused = false;
};

}  // namespace

TEST(InfoItemArchive, NewItemIsTenZeroBytes) {
    CInfoItem item;
    // The ten bytes are one length byte each for the empty name and the empty value, four for the
    // attributes and four for the child count.
    EXPECT_EQ(Serialized(item), Bytes(10, 0));
}

TEST(InfoItemArchive, NamedItemWithAttributes) {
    CInfoItem item;
    item.SetName("abc");
    item.m_dwAttributes = 0x20;
    EXPECT_EQ(Serialized(item), (Bytes{0x03, 'a', 'b', 'c', 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(InfoItemArchive, TreeIsWrittenDepthFirstInListOrder) {
    CInfoItem root;
    root.SetName("r");
    CInfoItem* a = root.AddChild("a", "1");
    a->AddChild("x", "");
    root.AddChild("b", "")->m_dwAttributes = 0x01020304;
    // An item writes its child count before its children, and each child writes its whole subtree
    // before the next sibling starts. That is why x stands between a and b.
    const Bytes expected = {
        1, 'r', 0, 0, 0, 0, 0, 2, 0, 0, 0,       // root: 2 children
        1, 'a', 1, '1', 0, 0, 0, 0, 1, 0, 0, 0,  // a: 1 child
        1, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0,       // x
        1, 'b', 0, 4, 3, 2, 1, 0, 0, 0, 0,       // b, attributes little-endian
    };
    EXPECT_EQ(Serialized(root), expected);
}

// Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length, low byte first,
// and 0xFF 0xFF 0xFF a 32-bit one. 65534 would still fit in 16 bits, but MFC uses the word 0xFFFE
// to mark Unicode strings, so the long form begins there.
TEST(InfoItemArchive, LengthPrefixAtEachBoundary) {
    struct Case {
        int nLength;
        Bytes prefix;
    } cases[] = {
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CInfoItem item;
        item.SetName(CString('n', cases[i].nLength));
        const Bytes bytes = Serialized(item);
        const size_t nPrefix = cases[i].prefix.size();
        // Nine bytes follow the name: one for the empty value, four for the attributes and four
        // for the child count. A name of 254 therefore gives 1 + 254 + 9 = 264 bytes. This check
        // is fatal because the lines below index into the array.
        ASSERT_EQ(bytes.size(), nPrefix + cases[i].nLength + 9) << "case " << i;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + nPrefix), cases[i].prefix) << "case " << i;
        EXPECT_EQ(bytes[nPrefix], 'n') << "case " << i;
        EXPECT_EQ(bytes[nPrefix + cases[i].nLength], 0) << "case " << i << ": the empty value follows the name";
    }
}

TEST(InfoItemArchive, LoadingArchiveReadsNothingAndChangesNothing) {
    CMemFile file;
    const BYTE data[] = {3, 'x', 'y', 'z', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    file.Write(data, sizeof data);
    // Writing left the position at the end of the data, so without this the archive would find
    // nothing to read.
    file.SeekToBegin();
    CInfoItem item;
    item.SetNameValue("keep", "me");
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar);
    BYTE first = 0;
    // Reading through the same archive shows where it stands: had Serialize taken the name's
    // length byte, this would return 'x' instead of 3.
    EXPECT_EQ(ar.Read(&first, 1), 1u);
    EXPECT_EQ(first, 3) << "the item must not have consumed any byte";
    EXPECT_STREQ(item.m_strName, "keep");
    EXPECT_STREQ(item.m_strValue, "me");
}

// With a one-byte buffer every byte reaches the file at once, so the refused byte is the
// one the failing item was writing: that item stops, its siblings are still written.
TEST(InfoItemArchive, FileErrorEndsOnlyTheItemBeingWritten) {
    CInfoItem root;
    root.SetName("r");
    CInfoItem* a = root.AddChild("a", "");
    a->AddChild("x", "");
    root.AddChild("b", "");
    // Byte offsets: root 0-10, a 11-21, x 22-32, b 33-43. Refuse x's value byte (offset 24).
    RefusingFile file(24);
    {
        CArchive ar(&file, CArchive::store, 1);
        // The file error must not leave Serialize. It is dealt with inside x, so the loop over a's
        // children ends normally and the root goes on to b.
        EXPECT_NO_THROW(root.Serialize(ar));
        ar.Close();
    }
    // x gets its length and letter out at offsets 22 and 23, then gives up its remaining nine
    // bytes. b follows directly at offset 24, making 35 bytes in all, while a's count still says
    // one child.
    const Bytes expected = {
        1, 'r', 0, 0, 0, 0, 0, 2, 0, 0, 0,  // root
        1, 'a', 0, 0, 0, 0, 0, 1, 0, 0, 0,  // a
        1, 'x',                             // x: name, then its value byte is refused
        1, 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0,  // b still written
    };
    EXPECT_EQ(file.GetData(), expected);
}

TEST(InfoItemArchive, OtherErrorsReachTheCaller) {
    class ThrowingFile : public CMemFile {
    public:
        int WriteBytes(const void*, UINT, LONG*) override { throw 42; }
    } file;
    CInfoItem item;
    CArchive ar(&file, CArchive::store, 1);
    // An int is no file exception, so the item's own error handling lets it pass.
    EXPECT_THROW(item.Serialize(ar), int);
}

TEST(InfoItemBuild, AddChildFormsAndDefaults) {
    CInfoItem item;
    CInfoItem* a = item.AddChild(2599u, 2600u);
    EXPECT_STREQ(a->m_strName, "Total Width");
    EXPECT_STREQ(a->m_strValue, "Data Width");
    EXPECT_EQ(a->m_dwAttributes, 0u);
    EXPECT_STREQ(item.AddChild(2601u, "v")->m_strName, "Part Number");
    EXPECT_STREQ(item.AddChild(2030u, "v")->m_strName, "") << "a missing display text gives an empty name";
    // The default replaces only an empty value. The single blank in the next line counts as a
    // value and stays, while the missing display text 2030 further down loads as empty and so
    // brings the default in.
    EXPECT_STREQ(item.AddChildWithDefault("n", "", "dflt")->m_strValue, "dflt");
    EXPECT_STREQ(item.AddChildWithDefault("n", " ", "dflt")->m_strValue, " ");
    EXPECT_STREQ(item.AddChildWithDefault(2599u, 2030u, "dflt")->m_strValue, "dflt");
    EXPECT_STREQ(item.AddChildWithDefault(2599u, CString("v"), "dflt")->m_strValue, "v");
    EXPECT_EQ(item.m_children.GetCount(), 7);
    EXPECT_EQ(item.m_children.GetHead(), a) << "children are appended at the tail";
}

TEST(InfoItemBuild, LoadNameAndValue) {
    CInfoItem item;
    EXPECT_EQ(item.LoadName(2126), TRUE);
    EXPECT_STREQ(item.m_strName, "\x83\x81\x83\x82\x83\x8A");  // "メモリ" in code page 932
    item.SetValue("x");
    // A missing display text still counts as success: the call returns TRUE and overwrites the
    // earlier "x" with an empty value.
    EXPECT_EQ(item.LoadValue(2030), TRUE);
    EXPECT_STREQ(item.m_strValue, "");
}

TEST(InfoItemSearch, FindChildIsExactAndTakesTheFirst) {
    CInfoItem item;
    item.AddChild("Name", "1");
    CInfoItem* second = item.AddChild("name", "2");
    item.AddChild("name", "3");
    EXPECT_EQ(item.FindChild("name"), second);
    EXPECT_EQ(item.FindChild("NAME"), nullptr);
}

TEST(InfoItemSearch, HasEqualChildComparesNameValueAndChildCount) {
    CInfoItem item;
    item.AddChild("n", "v")->AddChild("c", "");
    CInfoItem other;
    other.SetNameValue("n", "v");
    EXPECT_EQ(item.HasEqualChild(&other), FALSE) << "child counts differ";
    // The counts are now one against one, and the names "c" and "different grandchild" do not
    // matter.
    other.AddChild("different grandchild", "");
    EXPECT_EQ(item.HasEqualChild(&other), TRUE) << "grandchildren are not compared";
    other.SetValue("w");
    EXPECT_EQ(item.HasEqualChild(&other), FALSE);
}

// Flag 1 compares the bytes as they are, so 'B' (0x42) comes before 'a' (0x61); flag 0 ignores
// case. Then B and b are equal and keep their insertion order in both directions, which is why
// descending gives B,b,a and not the reversed ascending list b,B,a.
TEST(InfoItemSort, ByNameWithAndWithoutCase) {
    struct Case {
        int nFlag;
        bool bDescending;
        const char* pszExpected;
    } cases[] = {
        {1, false, "B,a,b"},
        {0, false, "a,B,b"},
        {1, true, "b,a,B"},
        {0, true, "B,b,a"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CInfoItem item;
        item.AddChild("a", "");
        item.AddChild("B", "");
        item.AddChild("b", "");
        if (cases[i].bDescending)
            item.SortByNameDescending(cases[i].nFlag);
        else
            item.SortByName(cases[i].nFlag);
        EXPECT_EQ(ChildNames(item), cases[i].pszExpected) << "case " << i;
    }
}

TEST(InfoItemSort, EqualKeysKeepTheirOrder) {
    CInfoItem item;
    const char* values[] = {"1", "2", "3", "4"};
    item.AddChild("k", values[0])->m_dwAttributes = 0x02000000;
    item.AddChild("j", values[1])->m_dwAttributes = 0x01000000;
    item.AddChild("k", values[2])->m_dwAttributes = 0x02000000;
    // If the whole attribute value were compared, 0x01FFFFFF would sort after j's 0x01000000 and
    // the second check would see "2413". With the top byte alone both keys are 1, and abc stays
    // ahead.
    item.AddChild("abc", values[3])->m_dwAttributes = 0x01FFFFFF;  // only bits 24-31 count
    item.SortByName(1);
    std::string order;
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;) order += item.m_children.GetNext(pos)->m_strValue;
    EXPECT_EQ(order, "4213");
    item.SortByOrder();
    order.clear();
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;) order += item.m_children.GetNext(pos)->m_strValue;
    EXPECT_EQ(order, "4213") << "keys 1,1,2,2 in the order the name sort left them";
    // Reversal is no stable sort: it turns the whole list round, so the two k items change places
    // as well.
    item.ReverseChildren();
    EXPECT_EQ(ChildNames(item), "k,k,j,abc");
}

TEST(InfoItemSort, UpperCaseNeverTouchesDoubleByteCharacters) {
    // 0x82 0x61 is a full-width letter; its trailing byte must not be upper-cased to 0x41,
    // which would sort it before 0x82 0x50.
    CInfoItem item;
    item.AddChild("\x82\x61", "");
    item.AddChild("\x82\x50", "");
    // Flag 0 is needed here, as only the comparison without case converts letters at all.
    item.SortByName(0);
    EXPECT_EQ(ChildNames(item), "\x82\x50,\x82\x61");
    EXPECT_STREQ(item.m_children.GetHead()->m_strName, "\x82\x50") << "names themselves unchanged";
}

// An item writes one pair of marks for each child it removes: name, two blanks, value and ">"
// before, "<", name and a line feed after. R has two children and so writes two pairs, with A's
// own pair for X nested in the first. The leaves X and B write none.
TEST(InfoItemClear, TraceOnTheDebuggerOutputInOrder) {
    DebugOutputCapture capture;
    {
        CInfoItem root;
        root.SetNameValue("R", "v");
        CInfoItem* a = root.AddChild("A", "1");
        a->AddChild("X", "");
        root.AddChild("B", "2");
        root.m_dwAttributes = 7;
        root.Clear();
        EXPECT_STREQ(root.m_strName, "");
        EXPECT_STREQ(root.m_strValue, "");
        // Clear empties the name, the value and the child list but leaves the attributes alone.
        EXPECT_EQ(root.m_dwAttributes, 7u);
        EXPECT_TRUE(root.m_children.IsEmpty());
    }
    // Wait for the listener to see the last piece.
    std::string text;
    // The capture receives the output with a delay, so the test polls for about two seconds at
    // most. 24 is the length of the expected text: three openings of five characters and three
    // closings of three.
    for (int i = 0; i < 200 && text.size() < 24; ++i) {
        Sleep(10);
        text = capture.Text();
    }
    EXPECT_EQ(text, "R  v>A  1><A\n<R\nR  v><R\n");
}

TEST(InfoItemClear, LeafClearWritesNoTrace) {
    DebugOutputCapture capture;
    CInfoItem item;
    item.SetNameValue("n", "v");
    item.Clear();
    // The marker proves that the capture was working. Without it, an empty text could not be told
    // from one that had not arrived yet.
    OutputDebugStringA("end");
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i) {
        Sleep(10);
        text = capture.Text();
    }
    EXPECT_EQ(text, "end");
}
