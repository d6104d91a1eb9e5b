// page_items_test.cpp - the page's content read from memory trees the module builds: sockets
// grouped by array in table order, controller boards, the fallback board, the bar's figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/qlncheck/page_items.h"
#include "memory/memory_info.h"
#include "tests/memory/memory_test_support.h"

namespace {

// The module's texts as they are, so that they compare with the display texts.
std::string Same(const char* pszText) { return pszText; }

// A size of 0 makes an empty socket. The other values are the same for each device: form factor 9
// is a DIMM, type 0x0F is SDRAM and the speed is 133 MHz, which is where the expected kind, type
// and speed texts come from.
SmbiosStructure Device(std::uint16_t wHandle, std::uint16_t wArray, std::uint16_t wSize, const std::string& bank,
                       const std::string& locator) {
    SmbiosStructure device = MemoryDevice(wHandle, wArray);
    device.Word(0x0C, wSize).Byte(0x0E, 0x09).String(0x10, locator).String(0x11, bank).Byte(0x12, 0x0F);
    device.Word(0x13, 0x0080).Word(0x15, 133);
    return device;
}

// The tree the module builds for the table, and that table.
struct Request {
    // FillMemoryInfo is handed no table, so the served one has to be in place before it runs. The
    // initializer list sees to that, as it finishes before the body starts.
    explicit Request(const std::vector<std::uint8_t>& bytes) : served(bytes, 2, 3) {
        FillMemoryInfo(&root);
        tree = PageItemOf(&root, &Same);
    }
    // Keep this member first: members are built in order and destroyed in reverse, so the table is
    // served for as long as the two trees exist.
    ServedTable served;
    CInfoItem root;
    PageItem tree;
};

// Type and speed are not among the compared fields; a test that cares about them checks them
// itself.
struct SocketRow {
    std::string name, locator, size, kind;
    bool bInstalled;
};

// The ASSERT on the size keeps the loop from reading past the shorter list. It leaves only this
// helper, which must return void for it, and the calling test goes on.
void ExpectSockets(const PageBoard& board, const std::vector<SocketRow>& rows, const std::string& where) {
    ASSERT_EQ(board.sockets.size(), rows.size()) << where;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PageSocket& socket = board.sockets[i];
        EXPECT_EQ(socket.name, rows[i].name) << where << " socket " << i;
        EXPECT_EQ(socket.locator, rows[i].locator) << where << " socket " << i;
        EXPECT_EQ(socket.size, rows[i].size) << where << " socket " << i;
        EXPECT_EQ(socket.kind, rows[i].kind) << where << " socket " << i;
        EXPECT_EQ(socket.bInstalled, rows[i].bInstalled) << where << " socket " << i;
    }
}

}  // namespace

TEST(SlotMapBoards, DevicesGroupedByArrayInTableOrder) {
    // Arrays in the table: 0x20 (system), 0x30 (video), 0x10 (system), 0x40 (system, no
    // devices). The devices name them in another order, one names a handle that is not there.
    Request request(SmbiosBuilder()
                              .Add(MemoryArray(0x20, 3))
                              .Add(MemoryArray(0x30, 4))
                              .Add(MemoryArray(0x10, 3))
                              .Add(MemoryArray(0x40, 3))
                              .Add(Device(0x11, 0x10, 512, "B0", "D0"))
                              .Add(Device(0x12, 0x30, 64, "V0", "V0"))
                              .Add(Device(0x13, 0x20, 256, "B1", "D1"))
                              .Add(Device(0x14, 0x10, 0, "B2", "D2"))
                              .Add(Device(0x15, 0x99, 128, "X", "X"))
                              .End()
                              .Bytes());
    // The tree supplies the texts and the table supplies the grouping, so both must stem from the
    // same bytes.
    const std::vector<PageBoard> boards = SlotMapBoards(request.tree, request.served.Table());
    // Four arrays give three boards: 0x30 has use 4 (video) and is left out, while 0x40 keeps its
    // board without any device. The device that names array 0x99 appears on no board.
    ASSERT_EQ(boards.size(), 3u);
    // Slot numbers run across all boards in the order of the devices, not per array. Device 0x11
    // is slot 0, the video device 0x12 takes no number, 0x13 is slot 1 and 0x14 is slot 2, so
    // array 0x10 shows slots 0 and 2.
    ExpectSockets(boards[0], {{kSlot + " 1", "B1, D1", "256 MB", "SDRAM DIMM", true}}, "array 0x20");
    ExpectSockets(boards[1], {{kSlot + " 0", "B0, D0", "512 MB", "SDRAM DIMM", true},
                              {kSlot + " 2", "B2, D2", "Not installed", "", false}},
                  "array 0x10");
    ExpectSockets(boards[2], {}, "array 0x40");
    // Labels carry the array's handle in four hex digits, which also proves that the boards follow
    // the arrays and not the devices, whose first one names 0x10.
    EXPECT_NE(boards[0].label.find("0x0020"), std::string::npos) << boards[0].label;
    EXPECT_NE(boards[1].label.find("0x0010"), std::string::npos) << boards[1].label;
    EXPECT_EQ(boards[1].sockets[0].type, "SDRAM");
    // 1000 / 133 MHz is about 7.5 ns, and the text keeps the whole part.
    EXPECT_EQ(boards[1].sockets[0].speed, "7 ns");
}

TEST(SlotMapBoards, ControllerBoardsFromModuleRecords) {
    // With 14 bytes it ends before offset 0x0E, where the slot count would stand. It gets no board
    // but still takes number 0, so the next controller is labelled 1.
    SmbiosStructure shortController(5, 14, 0x0400);
    SmbiosStructure controller(5, 0x0F + 2 * 3 + 1, 0x0500);
    // Three slots, whose handles are words from offset 0x0F on. The last one, 0x06FF, belongs to
    // no structure in the table.
    controller.Byte(0x04, 3).Byte(0x08, 9).Byte(0x0E, 3).Word(0x0F, 0x0600).Word(0x11, 0x0601).Word(0x13, 0x06FF);
    SmbiosStructure fitted(6, 0x0C, 0x0600);
    // The installed size is a power of two: 9 stands for 2^9 = 512 MB, and the clear top bit means
    // a single bank. The type word 0x0500 sets bit 8 for DIMM and bit 10 for SDRAM.
    fitted.String(0x04, "S0").Byte(0x06, 60).Word(0x07, 0x0500).Byte(0x09, 0x09).Byte(0x0A, 0x09);
    SmbiosStructure vacant(6, 0x0C, 0x0601);
    // The size 0x7F means that nothing is installed; the type word is still filled in, so the
    // socket keeps its kind.
    vacant.String(0x04, "S1").Byte(0x06, 0).Word(0x07, 0x0500).Byte(0x09, 0x7F).Byte(0x0A, 0x7F);
    Request request(SmbiosBuilder().Add(shortController).Add(controller).Add(fitted).Add(vacant).End().Bytes());
    const std::vector<PageBoard> boards = SlotMapBoards(request.tree, request.served.Table());
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].label, kController + " 1");
    // The slot whose handle leads nowhere is kept as a socket of unknown size and without a
    // locator, so the slot numbers still match the controller's list.
    ExpectSockets(boards[0], {{kSlot + " 0", "S0", "512 MB (Single-bank)", "DIMM SDRAM", true},
                              {kSlot + " 1", "S1", "Not installed (Single-bank)", "DIMM SDRAM", false},
                              {kSlot + " 2", "", kUnknown, "", false}},
                  "controller");
}

TEST(SlotMapBoards, TreeThatDoesNotFitTheTableGetsOneBoard) {
    Request request(SmbiosBuilder().Add(MemoryArray(0x10, 3)).Add(Device(0x11, 0x10, 512, "B0", "D0")).End().Bytes());
    SmbiosTable other;
    std::string error;
    // The end-of-table structure alone is enough for a table to load, but it holds no device to
    // match the one in the tree.
    ASSERT_TRUE(other.LoadTable(SmbiosBuilder().End().Bytes(), 2, 3, &error)) << error;
    const std::vector<PageBoard> boards = SlotMapBoards(request.tree, other);
    ASSERT_EQ(boards.size(), 1u);
    // When tree and table disagree, the sockets are not dropped: they share one board named after
    // the physical memory item.
    EXPECT_EQ(boards[0].label, kPhysical);
    ExpectSockets(boards[0], {{kSlot + " 0", "B0, D0", "512 MB", "SDRAM DIMM", true}}, "fallback");
}

TEST(SlotMapBoards, NoPhysicalMemoryNoBoards) {
    Request request(SmbiosBuilder().Add(MemoryArray(0x10, 3)).End().Bytes());
    // An array without devices adds no physical memory item to the tree, and without that item
    // there is not even the fallback board.
    EXPECT_EQ(request.tree.children.size(), 1u);
    EXPECT_TRUE(SlotMapBoards(request.tree, request.served.Table()).empty());
}

TEST(MemoryFigures, InstalledUsableAvailable) {
    // Usable and available are read from the first two children, in the value text; the third
    // child gives no figure. The invented names show that the labels' wording plays no part.
    const PageItem logical{"L", "", 0, {{"usable", "1024.50 MB", 0, {}}, {"available", "x", 0, {}}, {"page", "9.00 MB", 0, {}}}};
    // Here the amount is the name of the first child, not its value.
    const PageItem physical{"P", "", 0, {{"768.00 MB", "", 0, {}}}};
    std::vector<PageFigure> figures = MemoryFigures(PageItem{"M", "", 0, {physical, logical}});
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].role, "installed");
    EXPECT_EQ(figures[0].label, "P");
    EXPECT_TRUE(figures[0].bKnown);
    EXPECT_DOUBLE_EQ(figures[0].dMegabytes, 768.0);
    EXPECT_EQ(figures[1].role, "usable");
    EXPECT_DOUBLE_EQ(figures[1].dMegabytes, 1024.5);
    EXPECT_EQ(figures[2].role, "available");
    EXPECT_EQ(figures[2].text, "x");
    // A value that is not in megabytes still gives a figure: its text "x" is kept and only bKnown
    // is false.
    EXPECT_FALSE(figures[2].bKnown);

    // Without a physical memory item the installed figure is missing altogether instead of being
    // reported as 0.
    figures = MemoryFigures(PageItem{"M", "", 0, {logical}});
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].role, "usable");
}

// Accepted are digits, or digits with a point and more digits, followed by exactly " MB". A
// missing digit on either side of the point, a sign, a comma, another unit or a trailing space
// refuses the text.
TEST(ParseMegabytes, OnlyTheFormsTheTreeWrites) {
    const struct {
        const char* pszText;
        bool bKnown;
        double dMegabytes;
    } cases[] = {
        {"512.00 MB", true, 512}, {"768 MB", true, 768}, {"0.50 MB", true, 0.5}, {"1,5 MB", false, 0},
        {" MB", false, 0},        {"MB", false, 0},      {".5 MB", false, 0},    {"5. MB", false, 0},
        {"5 KB", false, 0},       {"5 MB ", false, 0},   {"-5 MB", false, 0},    {"\x95\x73\x96\xBE", false, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // Starts at a value no case expects, so a success that stores nothing is noticed. After a
        // refusal it is not looked at.
        double d = -1;
        EXPECT_EQ(ParseMegabytes(cases[i].pszText, &d), cases[i].bKnown) << "case " << i;
        if (cases[i].bKnown) {
            EXPECT_DOUBLE_EQ(d, cases[i].dMegabytes) << "case " << i;
        }
    }
}
