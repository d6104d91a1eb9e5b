// table_source_test.cpp - where the host's table comes from, how broken tables are refused, and
// what the services answer once types are hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "framework/win32.h"
#include "host/smbios/sample_table.h"
#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/qlncheck/table_source.h"

namespace {

typedef std::vector<std::uint8_t> Bytes;

// A table with an array (handle 0x10), two devices (0x11, 0x12) and a controller (0x20).
Bytes MemoryTable() {
    SmbiosBuilder builder;
    // The controller stands between the two devices, so a search for the second device has to step
    // over another type. End() adds a fifth structure, which the tests below count.
    builder.Add(SmbiosStructure(16, 0x0F, 0x10).Byte(5, 3))
        .Add(SmbiosStructure(17, 0x1B, 0x11).Word(4, 0x10).String(0x10, "DIMM0"))
        .Add(SmbiosStructure(5, 0x0F, 0x20))
        .Add(SmbiosStructure(17, 0x1B, 0x12).Word(4, 0x10).String(0x10, "DIMM1"));
    return builder.End().Bytes();
}

// The handle is stored low byte first at offsets 2 and 3. The -1 for null lies outside the 16-bit
// range, so a missing structure fails a comparison instead of crashing the test.
int HandleOf(const BYTE* p) { return p != nullptr ? p[2] | (p[3] << 8) : -1; }

// A file in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const Bytes& content) {
        char szDir[MAX_PATH];
        char szFile[MAX_PATH];
        GetTempPathA(MAX_PATH, szDir);
        // With 0 as its number the function picks an unused name and creates the file, which the
        // stream below then fills.
        GetTempFileNameA(szDir, "smb", 0, szFile);
        m_path = szFile;
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before a test opens the path. Binary mode keeps 0x0A bytes from growing into CR LF.
        std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                      static_cast<std::streamsize>(content.size()));
    }
    ~TempFile() { DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

TEST(TableSource, LoadsDumpsAndRawTables) {
    const Bytes table = MemoryTable();
    struct Case {
        Bytes file;
        bool bRaw;
        int nMajor, nMinor;
    } cases[] = {
        {MakeSmbiosDump(table, 2, 3), false, 2, 3},
        {MakeSmbiosDump(table, 3, 2), false, 3, 2},
        {table, true, 2, 8},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        TempFile file(cases[i].file);
        SmbiosTable loaded;
        std::string error;
        // The 2.8 passed in counts only for the raw table, which carries no version; the dumps
        // keep the one in their entry point.
        ASSERT_TRUE(LoadTableFile(file.Path(), cases[i].bRaw, 2, 8, &loaded, &error)) << "case " << i << ": " << error;
        EXPECT_EQ(loaded.Major(), cases[i].nMajor) << "case " << i;
        EXPECT_EQ(loaded.Minor(), cases[i].nMinor) << "case " << i;
        EXPECT_EQ(loaded.StructureCount(), 5u) << "case " << i;
    }
}

TEST(TableSource, RefusesBrokenFilesWithOneLine) {
    const Bytes table = MemoryTable();
    Bytes badAnchor = MakeSmbiosDump(table, 2, 3);
    // Turns the anchor "_SM_" into "_SX_".
    badAnchor[2] = 'X';
    Bytes farTable = MakeSmbiosDump(table, 2, 3);
    // The address is stored low byte first from offset 0x18. The checksums no longer fit either,
    // but that alone would only give a warning; the address is what refuses the file.
    farTable[0x18] = 0x00;
    farTable[0x19] = 0x40;  // the table at 0x4000
    Bytes truncated = MakeSmbiosDump(table, 2, 3);
    // Cuts into the last structure, so the file ends before the length given in the entry point is
    // reached.
    truncated.resize(truncated.size() - 3);
    // Less than the 4-byte header. As in the next two tables, the fault is in the first structure,
    // so there is no good part to serve and the load has to fail.
    const Bytes shortLength = SmbiosBuilder().Add(SmbiosStructure(17, 3, 0x11)).End().Bytes();
    Bytes areaPastEnd = SmbiosStructure(17, 0x1B, 0x11).Bytes();
    areaPastEnd.resize(0x10);
    Bytes stringsPastEnd = SmbiosStructure(16, 0x0F, 0x10).String(4, "X").Bytes();
    stringsPastEnd.pop_back();
    struct Case {
        Bytes file;
        bool bRaw;
        const char* pszError;
    } cases[] = {
        {{}, false, "not an SMBIOS dump"},
        {badAnchor, false, "not an SMBIOS dump"},
        {farTable, false, "past the end of the file"},
        {truncated, false, "truncated"},
        {MakeSmbiosDump(shortLength, 2, 3), false, "below 4"},
        {shortLength, true, "below 4"},
        {areaPastEnd, true, "runs past the end"},
        {MakeSmbiosDump(stringsPastEnd, 2, 3), false, "strings"},
        {stringsPastEnd, true, "strings"},
        {{0, 0, 0}, true, "no SMBIOS structure"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        TempFile file(cases[i].file);
        SmbiosTable loaded;
        std::string error;
        EXPECT_FALSE(LoadTableFile(file.Path(), cases[i].bRaw, 2, 3, &loaded, &error)) << "case " << i;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(file.Path() + ": ", 0), 0u) << "case " << i << ": names the file: " << error;
        EXPECT_NE(error.find(cases[i].pszError), std::string::npos) << "case " << i << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "case " << i;
    }
    SmbiosTable loaded;
    std::string error;
    // A file that cannot be opened gets its own wording, without the path and colon in front.
    EXPECT_FALSE(LoadTableFile("Z:\\no\\such\\table.bin", false, 0, 0, &loaded, &error));
    EXPECT_EQ(error, "cannot open Z:\\no\\such\\table.bin");
}

TEST(TableSource, FirmwareTableHeader) {
    const Bytes table = MemoryTable();
    // The buffer starts as zeros, so the bytes not set below, such as the upper half of the
    // length, stay 0.
    Bytes data(8 + table.size(), 0);  // used, major, minor, revision, dword length, the table
    data[1] = 2;
    data[2] = 7;
    // The length is stored low byte first; two bytes are enough for a table this small.
    data[4] = static_cast<std::uint8_t>(table.size());
    data[5] = static_cast<std::uint8_t>(table.size() >> 8);
    std::copy(table.begin(), table.end(), data.begin() + 8);
    SmbiosTable loaded;
    std::string error;
    ASSERT_TRUE(LoadFirmwareTable(data, &loaded, &error)) << error;
    EXPECT_EQ(loaded.Major(), 2);
    EXPECT_EQ(loaded.Minor(), 7);
    EXPECT_EQ(loaded.StructureCount(), 5u);

    // The header now promises more than there is, which is refused as a whole instead of being
    // served as far as it goes.
    data.pop_back();  // one byte fewer than the header says
    EXPECT_FALSE(LoadFirmwareTable(data, &loaded, &error));
    // Seven bytes do not even hold the 8-byte header, so its length field must not be read.
    EXPECT_FALSE(LoadFirmwareTable(Bytes(7, 0), &loaded, &error));
}

TEST(TableSource, SysfsEntryPointGivesTheVersion) {
    const Bytes table = MemoryTable();
    Bytes sm3 = MakeSmbiosDump(table, 3, 2);
    // Sysfs keeps the entry point and the table in separate files, so only the 24 bytes of the
    // entry point are kept here, and 31 for the older form below.
    sm3.resize(0x18);
    Bytes sm = MakeSmbiosDump(table, 2, 7);
    sm.resize(0x1F);
    // The revision is the last byte, one decimal digit in each half: 0x27 reads as 2 and 7.
    Bytes dmi(sm.begin() + 0x10, sm.end());  // the legacy "_DMI_" part alone: BCD revision 0x27
    struct Case {
        Bytes entryPoint;
        int nMajor, nMinor;
    } cases[] = {{sm3, 3, 2}, {sm, 2, 7}, {dmi, 2, 7}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SmbiosTable loaded;
        std::string error;
        ASSERT_TRUE(LoadSysfsTable(cases[i].entryPoint, table, &loaded, &error)) << "case " << i << ": " << error;
        EXPECT_EQ(loaded.Major(), cases[i].nMajor) << "case " << i;
        EXPECT_EQ(loaded.Minor(), cases[i].nMinor) << "case " << i;
    }
    SmbiosTable loaded;
    std::string error;
    // The right length for an _SM_ entry point but no anchor, so the size alone does not decide.
    EXPECT_FALSE(LoadSysfsTable(Bytes(0x1F, 0), table, &loaded, &error));
    // The cases above hold their own copy, so cutting this one does not change them.
    sm.resize(0x10);  // an "_SM_" anchor, cut short
    EXPECT_FALSE(LoadSysfsTable(sm, table, &loaded, &error));
}

TEST(TableSource, ServicesAnswerInTableOrderAndHideTypes) {
    TempFile file(MakeSmbiosDump(MemoryTable(), 2, 3));
    HostOptions options;
    options.strSmbiosFile = file.Path();
    SmbiosTable table;
    std::string source;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(SelectSmbiosTable(options, &table, &source, &notes, &error)) << error;
    // The count includes the end-of-table structure.
    EXPECT_EQ(source, file.Path() + " (2.3, 5 structures)");
    // The services work on this very object, not on a copy: the second SelectSmbiosTable below
    // refills it and the answers change without another call here. The table must therefore live
    // until it is taken away again.
    ServeSmbiosTable(&table);
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructure(17, 0)), 0x11);
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructure(17, 1)), 0x12);
    // The index counts structures of the type from 0. One past the last and a negative one both
    // give null.
    EXPECT_EQ(ServeGetSmbiosStructure(17, 2), nullptr);
    EXPECT_EQ(ServeGetSmbiosStructure(17, -1), nullptr);
    // Only the low byte counts: 0x7711 leaves 0x11, which is type 17.
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructure(0x7711, 1)), 0x12) << "the type's upper bits carry no meaning";
    // Only the low 16 bits count: 0x50012 leaves 0x0012.
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructureByHandle(0x50012)), 0x12) << "the handle's upper bits carry no meaning";
    EXPECT_EQ(ServeGetSmbiosStructureByHandle(0x13), nullptr);
    BYTE nMajor = 0;
    BYTE nMinor = 0;
    EXPECT_NE(ServeGetSmbiosVersion(&nMajor, &nMinor), 0);
    EXPECT_EQ(nMajor, 2);
    EXPECT_EQ(nMinor, 3);

    options.hiddenTypes = {17, 5};
    ASSERT_TRUE(SelectSmbiosTable(options, &table, &source, &notes, &error)) << error;
    // The types are listed in ascending order although the options name 17 first, and the count
    // still includes the hidden structures.
    EXPECT_EQ(source, file.Path() + " (2.3, 5 structures; hiding type 5, 17)");
    EXPECT_EQ(ServeGetSmbiosStructure(17, 0), nullptr);
    EXPECT_EQ(ServeGetSmbiosStructure(5, 0), nullptr);
    // Hidden structures must not be reachable by handle either, or a caller following a reference
    // would still find them.
    EXPECT_EQ(ServeGetSmbiosStructureByHandle(0x11), nullptr);
    EXPECT_EQ(ServeGetSmbiosStructureByHandle(0x20), nullptr);
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructure(16, 0)), 0x10);
    EXPECT_EQ(HandleOf(ServeGetSmbiosStructureByHandle(0x10)), 0x10);
    // Detaches the table before it goes out of scope, so that no later call reads a destroyed
    // object.
    ServeSmbiosTable(nullptr);
    EXPECT_TRUE(notes.empty());
}

// The sample must hold together: devices on a system-memory array, and a controller whose
// handles all lead to module records that describe the same sockets.
TEST(SampleTable, DescribesTheSameSocketsBothWays) {
    SmbiosTable table;
    std::string error;
    ASSERT_TRUE(table.LoadTable(MakeSampleSmbiosTable(), kSampleSmbiosMajor, kSampleSmbiosMinor, &error)) << error;
    // The device sizes in MB, with 0 for an empty socket. The next array gives the same sockets as
    // powers of two: 2^9 = 512, 2^8 = 256, and 0x7F for nothing installed. Change the two
    // together.
    const int kSizesMb[] = {512, 256, 0};
    const int kSizeExponents[] = {9, 8, 0x7F};
    for (int i = 0; i < 3; ++i) {
        const BYTE* pDevice = table.FindByType(17, i);
        ASSERT_NE(pDevice, nullptr) << "device " << i;
        EXPECT_EQ(pDevice[1], 0x1B) << "device " << i << ": the 2.3 layout";
        // The device's link to its array is a handle, stored low byte first at offsets 4 and 5.
        const BYTE* pArray = table.FindByHandle(pDevice[4] | (pDevice[5] << 8));
        ASSERT_NE(pArray, nullptr) << "device " << i;
        EXPECT_EQ(pArray[0], 16);
        EXPECT_EQ(pArray[5], 3) << "system memory";
        EXPECT_EQ(pDevice[0x0C] | (pDevice[0x0D] << 8), kSizesMb[i]) << "device " << i;
        EXPECT_EQ(pDevice[0x0E], 9) << "DIMM";
        // This byte is the number of a string, and 0 means that there is none.
        EXPECT_NE(pDevice[0x10], 0) << "device " << i << " has a locator";
    }
    // Index 3 must find nothing, so the sample has exactly the three devices checked above.
    EXPECT_EQ(table.FindByType(17, 3), nullptr);

    const BYTE* pController = table.FindByType(5, 0);
    ASSERT_NE(pController, nullptr);
    ASSERT_EQ(pController[0x0E], 3);
    // Three handles of two bytes behind 0x0F fixed ones need at least 21 bytes. The ASSERT stops
    // the test before the loop could read beyond the structure.
    ASSERT_GE(pController[1], 0x0F + 2 * 3);
    for (int i = 0; i < 3; ++i) {
        // Slot 1, for example, has its handle in bytes 0x11 and 0x12.
        const BYTE* pModule = table.FindByHandle(pController[0x0F + 2 * i] | (pController[0x10 + 2 * i] << 8));
        ASSERT_NE(pModule, nullptr) << "slot " << i;
        EXPECT_EQ(pModule[0], 6) << "slot " << i;
        // Slot i must carry the size of device i, so the order of the controller's handles matters
        // too.
        EXPECT_EQ(pModule[9], kSizeExponents[i]) << "slot " << i;
    }
}
