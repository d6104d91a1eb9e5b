// memory_device_reader_test.cpp - slot items from Memory Device records (type 17) of
// system-memory arrays, on tables built byte by byte.
#include <functional>

#include "memory/memory_device_reader.h"
#include "tests/memory/memory_test_support.h"

namespace {

// Checks GetMemoryDeviceInfo from raw record bytes to the finished item tree. The tests build type
// 17 records, tie them by handle to memory arrays, publish the table and its SMBIOS version
// through a ServedTable that stays alive across the reader's call, and compare the children added
// to a CInfoItem. When slots are found, child 0 carries the total in its name and the slots
// follow, so slot n sits at child n + 1. The reader returns 1 whether it finds one slot or twenty,
// and 0 when it finds none.
const std::string kSlot0 = std::string(kSlot) + " 0";

TEST(MemoryDeviceReaderTest, OneDimmOfTheSdramEra) {
    // The second handle, 0x1000, must match that of the MemoryArray added below: the reader
    // follows it to learn whether the device is system memory, and without a match the slot would
    // not be listed.
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
    // Size 0x0200 has bit 15 clear, so it counts megabytes: 512. Form factor 0x09 reads as DIMM,
    // memory type 0x0F as SDRAM, and type detail 0x0080 sets only bit 7, Synchronous.
    device.Word(0x08, 72).Word(0x0A, 64).Word(0x0C, 0x0200).Byte(0x0E, 0x09).Byte(0x12, 0x0F).Word(0x13, 0x0080);
    // Speed is stored in MHz but shown as a cycle time, cut to whole nanoseconds: 1000 / 133 is
    // 7.5, shown as 7 ns.
    device.Word(0x15, 133).String(0x10, "DIMM_A").String(0x11, "BANK 0").String(0x17, "Samsung");
    device.String(0x18, "00A1B2").String(0x19, "AT-0042").String(0x1A, "M366S3253");
    ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes(), 2, 3);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    // Each row gives depth, name, value and attributes in the order the tree is walked. Type
    // Detail has an empty value because its set bits become children one level deeper.
    ExpectRows(Descendants(&physical), {
                                           {0, "512.00 MB", "", 0},
                                           {0, kSlot0, "", 0},
                                           {1, kBank, "BANK 0, DIMM_A", 0},
                                           {1, kSpeed, "7 ns", kDetail},
                                           {1, kInstalledSize, "512 MB", 0},
                                           {1, kFormFactor, "DIMM", kDetail},
                                           {1, "Total Width", "72 bit", kDetail},
                                           {1, "Data Width", "64 bit", kDetail},
                                           {1, kMemoryType, "SDRAM", kDetail},
                                           {1, kTypeDetail, "", kDetail},
                                           {2, "Synchronous", "", 0},
                                           {1, kManufacturer, "Samsung", kDetail},
                                           {1, kSerialNumber, "00A1B2", kDetail},
                                           {1, kAssetTag, "AT-0042", kDetail},
                                           {1, "Part Number", "M366S3253", kDetail},
                                       });
}

// One device per row, on an array of system memory; the row gives the slot's values in order
// and the total item's name.
TEST(MemoryDeviceReaderTest, DeviceFieldsAndTheirSpecialValues) {
    // The values are matched by position with the slot's children: 0 bank and locator, 1 speed, 2
    // installed size, 3 form factor, 4 total width, 5 data width, 6 memory type, 7 type detail, 8
    // to 11 the identification strings.
    struct Case {
        const char* pszWhat;
        std::uint8_t nLength;
        int nMinor;
        std::function<void(SmbiosStructure&)> fill;
        std::vector<std::string> values;
        std::string total;
    };
    // A DIMM of 512 MB whose every field reads plainly; each row changes what it tests.
    const auto dimm = [](SmbiosStructure& d) {
        // Six strings go into the record's set here, so a string number above 6 names nothing. The
        // row that puts 9 into the manufacturer field relies on that and expects an empty text.
        d.String(0x10, "DIMM0").String(0x11, "BANK0").Word(0x08, 64).Word(0x0A, 64).Word(0x0C, 512);
        d.Byte(0x0E, 0x09).Byte(0x12, 0x0F).Word(0x15, 133).String(0x17, "Maker").String(0x18, "S1");
        d.String(0x19, "A1").String(0x1A, "P1");
    };
    const std::vector<std::string> kFull = {"BANK0, DIMM0", "7 ns", "512 MB", "DIMM", "64 bit", "64 bit", "SDRAM", "",
                                            "Maker", "S1", "A1", "P1"};
    // Copies the plain DIMM's values and replaces the given positions, so a row states only what
    // differs: {{2, "512 KB"}} changes the installed size alone. It cannot shorten the list, so
    // rows whose slot ends early spell out their values.
    const auto with = [&](std::vector<std::pair<size_t, std::string>> changes) {
        std::vector<std::string> v = kFull;
        for (const auto& change : changes) v[change.first] = change.second;
        return v;
    };
    // A Size of 0, or 0x8000 with only the KB flag set, ends the slot after Installed Size, hence
    // three values; 0xFFFF also reads Not installed but keeps the other fields. 0x8200 is 512 KB,
    // so the total is 0.50 MB. Speed 1000 gives 1 ns, while 1066 would divide to 0 and shows the
    // unknown text. In the extended size 0x80010000 the top bit is ignored, which leaves 0x10000,
    // or 65536 MB.
    const Case cases[] = {
        {"plain DIMM", 0x1B, 3, dimm, kFull, "512.00 MB"},
        {"empty socket", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0); },
         {"BANK0, DIMM0", "7 ns", "Not installed"}, "0.00 MB"},
        {"size not given", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0xFFFF); },
         with({{2, "Not installed"}}), "0.00 MB"},
        {"KB granularity", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0x8200); },
         with({{2, "512 KB"}}), "0.50 MB"},
        {"KB flag without a size", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0x8000); },
         {"BANK0, DIMM0", "7 ns", "Not installed"}, "0.00 MB"},
        {"speed 1066", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x15, 1066); }, with({{1, kUnknown}}),
         "512.00 MB"},
        {"speed 1000", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x15, 1000); }, with({{1, "1 ns"}}),
         "512.00 MB"},
        {"speed not given", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x15, 0); }, with({{1, kUnknown}}),
         "512.00 MB"},
        {"widths not given", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x08, 0xFFFF).Word(0x0A, 0xFFFF); },
         with({{4, kUnknown}, {5, kUnknown}}), "512.00 MB"},
        {"memory type 12h", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Byte(0x12, 0x12); }, with({{6, ""}}),
         "512.00 MB"},
        {"form factor 0Fh", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Byte(0x0E, 0x0F); }, with({{3, ""}}),
         "512.00 MB"},
        {"bank string 0", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Byte(0x11, 0); },
         with({{0, "(null), DIMM0"}}), "512.00 MB"},
        {"both locators 0", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Byte(0x10, 0).Byte(0x11, 0); },
         with({{0, "(null), (null)"}}), "512.00 MB"},
        {"string number past the set", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Byte(0x17, 9); },
         with({{8, ""}}), "512.00 MB"},
        {"SMBIOS 2.2", 0x1B, 2, dimm, std::vector<std::string>(kFull.begin(), kFull.begin() + 8), "512.00 MB"},
        // Extended Size (1Ch, MB) takes over from Size 7FFFh once the record holds it.
        {"extended size", 0x22, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0x7FFF).Dword(0x1C, 0x80010000); },
         with({{2, "65536 MB"}}), "65536.00 MB"},
        {"7FFFh without extended size", 0x1B, 3, [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0x7FFF); },
         with({{2, "32767 MB"}}), "32767.00 MB"},
        // 20h bytes hold Extended Size, but the field is only read from a record that long.
        {"extended size beyond the record", 0x1F, 3,
         [&](SmbiosStructure& d) { dimm(d); d.Word(0x0C, 0x7FFF).Dword(0x1C, 0x00010000); }, with({{2, "32767 MB"}}),
         "32767.00 MB"},
        // A 2.3 table with a device record cut short: no field is read from the string set.
        {"record without the four strings", 0x19, 3,
         [&](SmbiosStructure& d) { dimm(d); d.Byte(0x17, 1).Byte(0x18, 2); },
         with({{8, ""}, {9, ""}, {10, ""}, {11, ""}}), "512.00 MB"},
        {"2.0 record without Speed", 0x15, 3, [&](SmbiosStructure& d) { dimm(d); },
         with({{1, kUnknown}, {8, ""}, {9, ""}, {10, ""}, {11, ""}}), "512.00 MB"},
        {"record ending before Size", 0x0C, 3, [&](SmbiosStructure& d) { dimm(d); },
         {"(null), (null)", kUnknown, "Not installed"}, "0.00 MB"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // The length comes from the row, because the reader must judge by it which fields exist.
        // Speed takes offsets 0x15 and 0x16, so a record of 0x15 bytes ends just before it.
        SmbiosStructure device = MemoryDevice(0x1100, 0x1000, c.nLength);
        c.fill(device);
        // The minor version matters as well as the length: the SMBIOS 2.2 row serves a full
        // 0x1B-byte record and still expects only the first eight children.
        ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes(), 2, c.nMinor);
        CInfoItem physical;
        ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1) << "row " << i;
        // The total and one slot. Stopping here on a mismatch keeps the child lookups below from
        // running on a tree of another shape.
        ASSERT_EQ(physical.m_children.GetCount(), 2) << "row " << i;
        EXPECT_EQ(ChildNames(&physical)[0], c.total) << "row " << i << " (" << c.pszWhat << ")";
        // Comparing whole lists also checks how many children the slot has, so a slot that should
        // end after three fields fails if a fourth appears.
        EXPECT_EQ(ChildValues(ChildAt(&physical, 1)), c.values) << "row " << i << " (" << c.pszWhat << ")";
    }
}

// A short record's string set must not be read as its missing fields: here its first bytes
// would read as Speed 100 (10 ns) and as the four identification string numbers 1 to 4.
TEST(MemoryDeviceReaderTest, StringSetIsNeverReadAsFields) {
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000, 0x15);
    // With a length of 0x15 the string set starts where Speed would be. The bytes 'd' and its
    // terminator form the word 0x0064, which is 100, so a misread would show 10 ns where the
    // unknown text is expected.
    device.Word(0x0C, 256).AddString("d");
    SmbiosStructure device23 = MemoryDevice(0x1101, 0x1000, 0x17);
    // This record is two bytes longer, so its Speed of 100 is real and does show 10 ns. The string
    // set now starts at 0x17, the manufacturer's offset. A misread number 1 would name this very
    // string, giving a manufacturer that is not empty.
    device23.Word(0x0C, 256).Word(0x15, 100).AddString("\x01\x02\x03\x04");
    ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).Add(device23).End().Bytes(), 2, 3);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    ASSERT_EQ(physical.m_children.GetCount(), 3);
    const std::vector<std::string> values0 = ChildValues(ChildAt(&physical, 1));
    ASSERT_EQ(values0.size(), 12u);
    EXPECT_EQ(values0[1], kUnknown);
    const std::vector<std::string> values1 = ChildValues(ChildAt(&physical, 2));
    ASSERT_EQ(values1.size(), 12u);
    EXPECT_EQ(values1[1], "10 ns");
    // The four identification children are still present, because the version is 2.3; only their
    // texts are empty.
    EXPECT_EQ(std::vector<std::string>(values1.begin() + 8, values1.end()), std::vector<std::string>(4, ""));
}

TEST(MemoryDeviceReaderTest, IdentificationStringsFromVersion23On) {
    struct Case {
        int nMajor, nMinor;
        int nChildren;
    };
    // Major is compared before minor: 3.0 has the four strings although its minor is below 3, and
    // 1.9 lacks them although its minor is above.
    const Case cases[] = {{2, 2, 8}, {2, 3, 12}, {2, 8, 12}, {3, 0, 12}, {1, 9, 8}, {0, 0, 8}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
        // The size must not be 0, or the slot would end after Installed Size and show three
        // children for any version. One string is enough, since the other three identification
        // items are added with empty texts.
        device.Word(0x0C, 1024).String(0x17, "Maker");
        ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes(), cases[i].nMajor,
                           cases[i].nMinor);
        CInfoItem physical;
        ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1) << "row " << i;
        EXPECT_EQ(ChildAt(&physical, 1)->m_children.GetCount(), cases[i].nChildren) << "row " << i;
    }
}

// Device i carries form factor i and memory type i: every name of both lists, and the codes
// past their ends.
TEST(MemoryDeviceReaderTest, FormFactorAndMemoryTypeNames) {
    // The index in both lists is the code itself. Code 0 and the codes past the last name, from 15
    // for form factors and from 18 for memory types, must give an empty text and not the name of a
    // neighbour.
    const std::vector<std::string> kFormFactors = {"",     "Other", "Unknown",     "SIMM", "SIP",    "Chip",
                                                   "DIP",  "ZIP",   "Proprietary Card", "DIMM", "TSOP", "Row of Chip",
                                                   "RIMM", "SODIMM", "SRIMM",       "",     "",       "",
                                                   "",     ""};
    const std::vector<std::string> kMemoryTypes = {"",      "Other",  "Unknown", "DRAM",  "EDRAM", "VRAM",  "SRAM",
                                                   "RAM",   "ROM",    "FLASH",   "EEPROM", "FEPROM", "EPROM", "CDRAM",
                                                   "3DRAM", "SDRAM",  "SGRAM",   "RDRAM", "",      ""};
    SmbiosBuilder builder;
    builder.Add(MemoryArray(0x1000, 3));
    for (int i = 0; i < 20; ++i) {
        SmbiosStructure device = MemoryDevice(static_cast<std::uint16_t>(0x1100 + i), 0x1000);
        // One loop serves both lists because the two fields are independent: device 9 is a DIMM of
        // type FLASH, whether or not such a part exists.
        device.Word(0x0C, 64).Byte(0x0E, static_cast<std::uint8_t>(i)).Byte(0x12, static_cast<std::uint8_t>(i));
        builder.Add(device);
    }
    ServedTable served(builder.End().Bytes(), 2, 3);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    ASSERT_EQ(physical.m_children.GetCount(), 21);
    // Twenty devices of 64 MB add up to 1280 MB, so devices with codes the lists don't name still
    // count towards the total.
    EXPECT_EQ(ChildNames(&physical)[0], "1280.00 MB");
    for (int i = 0; i < 20; ++i) {
        // Child 0 is the total, so the device with code i is child i + 1. Positions 3 and 6 below
        // are its form factor and memory type.
        const std::vector<std::string> values = ChildValues(ChildAt(&physical, i + 1));
        ASSERT_EQ(values.size(), 12u) << "code " << i;
        EXPECT_EQ(values[3], kFormFactors[static_cast<size_t>(i)]) << "code " << i;
        EXPECT_EQ(values[6], kMemoryTypes[static_cast<size_t>(i)]) << "code " << i;
    }
}

TEST(MemoryDeviceReaderTest, TypeDetailNamesEveryBitInOrder) {
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
    device.Word(0x0C, 64).Word(0x13, 0xFFFF);
    SmbiosStructure device2 = MemoryDevice(0x1101, 0x1000);
    // 0x8201 sets bits 0, 9 and 15. This second device shows that clear bits leave no gap or blank
    // child: three bits give exactly three names, lowest bit first.
    device2.Word(0x0C, 64).Word(0x13, 0x8201);
    ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).Add(device2).End().Bytes(), 2, 3);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    // Child 7 of a slot is Type Detail.
    const CInfoItem* pDetail = ChildAt(ChildAt(&physical, 1), 7);
    ASSERT_NE(pDetail, nullptr);
    EXPECT_EQ(ChildNames(pDetail),
              (std::vector<std::string>{"Reserved(B0)", "Other", "Unknown", "Fast-paged", "Static column",
                                        "Pseudo-static", "RAMBUS", "Synchronous", "CMOS", "EDO", "Window DRAM",
                                        "Cache DRAM", "Non-volatile", "Reserved(B13)", "Reserved(B14)",
                                        "Reserved(B15)"}));
    EXPECT_EQ(ChildNames(ChildAt(ChildAt(&physical, 2), 7)),
              (std::vector<std::string>{"Reserved(B0)", "EDO", "Reserved(B15)"}));
}

// Only devices of system-memory arrays get slots, numbered among themselves; devices of
// other arrays and of unresolved handles are passed over.
TEST(MemoryDeviceReaderTest, OnlySystemMemoryDevicesAreCounted) {
    // Its array is the first in the table but is given use 4, video memory. The reader therefore
    // has to follow the handle and cannot take whichever array comes first.
    SmbiosStructure video = MemoryDevice(0x1100, 0x2000);
    video.Word(0x0C, 32).String(0x10, "VRAM");
    // No array in the table has the handle 0x3000, so this device's use cannot be established.
    SmbiosStructure lost = MemoryDevice(0x1101, 0x3000);
    lost.Word(0x0C, 64).String(0x10, "LOST");
    SmbiosStructure system = MemoryDevice(0x1102, 0x1000);
    system.Word(0x0C, 256).String(0x10, "DIMM1");
    ServedTable served(SmbiosBuilder()
                           .Add(MemoryArray(0x2000, 4))
                           .Add(MemoryArray(0x1000, 3))
                           .Add(video)
                           .Add(lost)
                           .Add(system)
                           .End()
                           .Bytes(),
                       2, 3);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    // The system device is the third record but becomes slot 0, and the total is its own 256 MB,
    // not the 352 MB of all three devices.
    EXPECT_EQ(ChildNames(&physical), (std::vector<std::string>{"256.00 MB", kSlot0}));
    // The bank locator was not set, so its string number is 0 and prints as (null), just as in the
    // table of special values.
    EXPECT_EQ(ChildValues(ChildAt(&physical, 1))[0], "(null), DIMM1");
}

TEST(MemoryDeviceReaderTest, NothingFoundLeavesTheItemAlone) {
    SmbiosStructure video = MemoryDevice(0x1100, 0x2000);
    video.Word(0x0C, 32);
    // An empty table and a table with only video memory must end alike. With nothing to list, not
    // even a total of 0.00 MB is added.
    const std::vector<std::vector<std::uint8_t>> tables = {
        SmbiosBuilder().End().Bytes(),
        SmbiosBuilder().Add(MemoryArray(0x2000, 4)).Add(video).End().Bytes(),
    };
    for (size_t i = 0; i < tables.size(); ++i) {
        ServedTable served(tables[i], 2, 3);
        CInfoItem physical;
        physical.AddChild("kept", "as it was");
        EXPECT_EQ(GetMemoryDeviceInfo(&physical), 0) << "table " << i;
        EXPECT_EQ(ChildNames(&physical), std::vector<std::string>{"kept"}) << "table " << i;
    }
    // The last ServedTable went out of scope with the loop, so this call runs with no SMBIOS entry
    // points behind it and must still return 0.
    CInfoItem physical;
    EXPECT_EQ(GetMemoryDeviceInfo(&physical), 0) << "no services at all";
    EXPECT_TRUE(physical.m_children.IsEmpty());
}

// A host may hand back a structure of another type under type 17: it is passed over and the
// walk goes on with the next instance number.
const std::uint8_t* __cdecl ServeOtherTypeFirst(int nType, int nInstance) {
    // Type 17, instance 0 is answered with the memory array at handle 0x1000, so the reader has to
    // check the type in the structure and not trust the one it asked for.
    if (nType == 17 && nInstance == 0) return ServeGetSmbiosStructureByHandle(0x1000);
    // Later instances move down by one to make room: asking for device 1 gives the table's device
    // 0. The test for 0 keeps the index from going negative when another type is asked for.
    return ServeGetSmbiosStructure(nType, nInstance == 0 ? 0 : nInstance - 1);
}

TEST(MemoryDeviceReaderTest, StructuresOfAnotherTypeArePassedOver) {
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
    device.Word(0x0C, 128);
    ServedTable served(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes(), 2, 3);
    // This has to follow the ServedTable above: the replacement still reads that table through the
    // ordinary Serve functions, and takes the place of the structure lookup alone.
    StoreEntryPoints(&ServeOtherTypeFirst, &ServeGetSmbiosStructureByHandle, &ServeGetSmbiosVersion, nullptr, nullptr,
                     nullptr);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryDeviceInfo(&physical), 1);
    // The structure passed over uses up an instance number but no slot number, so the device found
    // at instance 1 is still slot 0.
    EXPECT_EQ(ChildNames(&physical), (std::vector<std::string>{"128.00 MB", kSlot0}));
}

}  // namespace
