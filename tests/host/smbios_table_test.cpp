// smbios_table_test.cpp - the host's table server on broken tables: a table broken part-way
// is served as far as it goes, hidden types hide their handles too, and entry-point faults
// are named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_table.h"

namespace {

typedef std::vector<std::uint8_t> Bytes;

// An array (handle 0x10) and a device (0x11): 0x0F + 2 and 0x1B + 7 bytes, so the third
// structure starts at offset 0x33.
Bytes TwoGoodStructures() {
    SmbiosBuilder builder;
    // A structure without strings still ends in two NULs; "DIMM0" takes five letters, its NUL and
    // the one that closes the set. There is no End() here, so that a broken structure can be
    // appended directly.
    builder.Add(SmbiosStructure(16, 0x0F, 0x10).Byte(5, 3)).Add(SmbiosStructure(17, 0x1B, 0x11).String(0x10, "DIMM0"));
    return builder.Bytes();
}

Bytes Joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One line per warning, so a single comparison checks their number, order and wording, and an
// empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST(SmbiosTableTest, BrokenPartWayIsServedAsFarAsItGoes) {
    const size_t nBreak = TwoGoodStructures().size();
    // The expected warnings name this offset; if the good structures change, this check fails
    // first and shows why.
    ASSERT_EQ(nBreak, 0x33u);
    Bytes areaPastEnd = SmbiosStructure(17, 0x1B, 0x12).Bytes();
    // The header still claims 0x1B bytes while only 0x10 are left.
    areaPastEnd.resize(0x10);
    Bytes stringsPastEnd = SmbiosStructure(16, 0x0F, 0x13).String(4, "X").Bytes();
    // Removes the last NUL, the one that closes the string set, so the end of the strings is never
    // found.
    stringsPastEnd.pop_back();
    const struct {
        const char* pszWhat;
        Bytes tail;
        const char* pszWarning;
    } cases[] = {
        {"length 0", {0x11, 0x00, 0x12, 0x00, 0x00, 0x00}, "structure at offset 0x33 has length 0: the table ends there"},
        {"length 3", {0x11, 0x03, 0x12, 0x00, 0x00, 0x00}, "structure at offset 0x33 has length 3: the table ends there"},
        {"formatted area past the end", areaPastEnd,
         "structure at offset 0x33 (type 17) runs past the end of the table: the table ends there"},
        {"strings past the end", stringsPastEnd,
         "strings of the structure at offset 0x33 (type 16) run past the end of the table: the table ends there"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SmbiosTable table;
        std::string error;
        // A fault behind good structures is a warning and not an error: the load succeeds and the
        // count stays at the two structures before the break.
        ASSERT_TRUE(table.LoadTable(Joined(TwoGoodStructures(), cases[i].tail), 2, 3, &error))
            << "case " << i << " (" << cases[i].pszWhat << "): " << error;
        EXPECT_EQ(table.StructureCount(), 2u) << "case " << i;
        EXPECT_NE(table.FindByHandle(0x11), nullptr) << "case " << i;
        EXPECT_EQ(table.FindByHandle(0x12), nullptr) << "case " << i << ": nothing of the broken structure is served";
        EXPECT_EQ(table.FindByHandle(0x13), nullptr) << "case " << i;
        EXPECT_EQ(Joined(table.Warnings()), std::string(cases[i].pszWarning) + "\n") << "case " << i;
    }
}

TEST(SmbiosTableTest, NoGoodStructureIsRefused) {
    SmbiosTable table;
    std::string error;
    // The same zero length as above, but in the first structure. With nothing good before it the
    // load fails, and the text goes to the error.
    EXPECT_FALSE(table.LoadTable({0x11, 0x00, 0x12, 0x00, 0x00, 0x00}, 2, 3, &error));
    EXPECT_EQ(error, "structure at offset 0x0 has length 0, below 4");
}

TEST(SmbiosTableTest, HiddenTypeHidesItsHandleButNotAnotherStructureWithIt) {
    // Firmware that gives two structures one handle: the hidden one must not hide the other.
    SmbiosBuilder builder;
    // Two structures on purpose with the same handle, 0x40, but of different types.
    builder.Add(SmbiosStructure(17, 0x1B, 0x40)).Add(SmbiosStructure(6, 0x0C, 0x40)).End();
    SmbiosTable table;
    std::string error;
    ASSERT_TRUE(table.LoadTable(builder.Bytes(), 2, 3, &error)) << error;
    ASSERT_NE(table.FindByHandle(0x40), nullptr);
    // Byte 0 of a structure is its type. Before anything is hidden, the lookup returns the first
    // match in table order.
    EXPECT_EQ(table.FindByHandle(0x40)[0], 17) << "the first structure of the handle";
    // From here the lookup has to pass over the hidden match and go on to the next one, not stop
    // with null.
    table.HideType(17);
    ASSERT_NE(table.FindByHandle(0x40), nullptr);
    EXPECT_EQ(table.FindByHandle(0x40)[0], 6);
    // Hidden types add up: 17 stays hidden when 6 joins it, so nothing is left under the handle.
    table.HideType(6);
    EXPECT_EQ(table.FindByHandle(0x40), nullptr);
}

TEST(SmbiosTableTest, EntryPointFaultsThatRefuseTheFile) {
    const Bytes table = SmbiosBuilder().Add(SmbiosStructure(16, 0x0F, 0x10)).End().Bytes();
    Bytes above4GiB = MakeSmbiosDump(table, 3, 0);
    // The _SM3_ address is eight bytes from offset 0x10, lowest first, so byte 0x14 adds 2^32 to
    // 0x20. Code that kept only the lower 32 bits would find the table at 0x20 and load it.
    above4GiB[0x14] = 1;  // the table at 0x1_0000_0020
    Bytes shortSm3 = MakeSmbiosDump(table, 3, 0);
    shortSm3.resize(0x10);
    Bytes shortSm = MakeSmbiosDump(table, 2, 3);
    // One byte short of the 31 that the entry point needs, the closest case that must fail.
    shortSm.resize(0x1E);
    const struct {
        Bytes file;
        const char* pszError;
    } cases[] = {
        {above4GiB, "the entry point puts the table at offset 0x100000020, past the end of the file"},
        {shortSm3, "the _SM3_ entry point is cut short: the file holds 16 of its 24 bytes"},
        {shortSm, "the _SM_ entry point is cut short: the file holds 30 of its 31 bytes"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SmbiosTable loaded;
        std::string error;
        EXPECT_FALSE(loaded.LoadDump(cases[i].file, &error)) << "case " << i;
        EXPECT_EQ(error, cases[i].pszError) << "case " << i;
    }
}

TEST(SmbiosTableTest, EntryPointFaultsThatAreServedWithAWarning) {
    const Bytes table = SmbiosBuilder().Add(SmbiosStructure(16, 0x0F, 0x10)).End().Bytes();
    Bytes sm3Checksum = MakeSmbiosDump(table, 3, 2);
    // An entry point's bytes sum to 0 modulo 256. Flipping the lowest bit of the checksum adds 1
    // only while that byte is even; if a change to the dump makes it odd, the sum becomes 0xFF and
    // the expected text no longer fits.
    sm3Checksum[5] ^= 0x01;
    Bytes smChecksum = MakeSmbiosDump(table, 2, 3);
    smChecksum[4] += 2;
    Bytes noDmi = MakeSmbiosDump(table, 2, 3);
    noDmi[0x10] = 'X';
    // 'X' is 7 below '_', so this adds 7 to the outer checksum. The inner sum is off as well, yet
    // only the missing anchor is reported.
    noDmi[4] -= 'X' - '_';  // the outer checksum still right
    Bytes dmiChecksum = MakeSmbiosDump(table, 2, 3);
    dmiChecksum[0x15] += 1;
    // The outer sum covers the _DMI_ part too, so it is lowered by the 1 added above; otherwise
    // there would be a second warning.
    dmiChecksum[4] -= 1;
    const struct {
        Bytes file;
        const char* pszWarnings;
    } cases[] = {
        {MakeSmbiosDump(table, 3, 2), ""},
        {MakeSmbiosDump(table, 2, 3), ""},
        {sm3Checksum, "the _SM3_ entry point's checksum is wrong: its 24 bytes sum to 0x01\n"},
        {smChecksum, "the _SM_ entry point's checksum is wrong: its 31 bytes sum to 0x02\n"},
        {noDmi, "the _SM_ entry point has no \"_DMI_\" anchor at offset 0x10\n"},
        {dmiChecksum, "the _SM_ entry point's _DMI_ checksum is wrong: its 15 bytes sum to 0x01\n"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SmbiosTable loaded;
        std::string error;
        ASSERT_TRUE(loaded.LoadDump(cases[i].file, &error)) << "case " << i << ": " << error;
        // The array and the end-of-table structure: a wrong checksum or anchor does not keep the
        // table from being read.
        EXPECT_EQ(loaded.StructureCount(), 2u) << "case " << i;
        EXPECT_EQ(Joined(loaded.Warnings()), cases[i].pszWarnings) << "case " << i;
    }
}
