// memory_module_reader_test.cpp - controller and slot items from Memory Controller (type 5)
// and Memory Module (type 6) records, on tables built byte by byte.
#include "memory/memory_module_reader.h"
#include "tests/memory/memory_test_support.h"

namespace {

// Checks GetMemoryModuleInfo, which walks type 5 controllers and follows their slot handles to
// type 6 modules. Controller and Module below build the records; each test serves them, mostly as
// SMBIOS 2.0, and reads back the tree. Child 0 of the item carries the total in its name and the
// controllers follow; a controller's first three children are its own fields, so its slots start
// at child 3. The result is 1 as soon as a controller record exists, even one too short to show.
const std::string kController0 = std::string(kController) + " 0";
const std::string kSlot0 = std::string(kSlot) + " 0";
const std::string kSlot1 = std::string(kSlot) + " 1";
const std::string kSlot2 = std::string(kSlot) + " 2";

// A controller listing the module handles, its length just covering them (and the byte of
// enabled error-correcting capabilities after them) unless given.
SmbiosStructure Controller(std::uint16_t wHandle, std::uint8_t nMaxSize, std::uint8_t nErrorDetect,
                           const std::vector<std::uint16_t>& handles, int nLength = -1) {
    // Fifteen fixed bytes, two for each handle and one closing byte: two handles give 0x0F + 4 + 1
    // = 0x14.
    const int nFull = 0x0F + 2 * static_cast<int>(handles.size()) + 1;
    SmbiosStructure controller(5, static_cast<std::uint8_t>(nLength < 0 ? nFull : nLength), wHandle);
    // The byte at 0x08 is a power of two in megabytes, so 6 reads as a largest module of 64 MB.
    controller.Byte(0x04, nErrorDetect).Byte(0x05, 0x08).Byte(0x06, 0x04).Byte(0x07, 0x01).Byte(0x08, nMaxSize);
    controller.Word(0x09, 0x0004).Word(0x0B, 0x0001).Byte(0x0D, 0x04);
    // The count follows the list by default. Tests that need a count at odds with the record's
    // length overwrite this byte afterwards.
    controller.Byte(0x0E, static_cast<std::uint8_t>(handles.size()));
    for (size_t i = 0; i < handles.size(); ++i) controller.Word(0x0F + 2 * i, handles[i]);
    return controller;
}

SmbiosStructure Module(std::uint16_t wHandle, const std::string& socket, std::uint8_t nSpeed, std::uint16_t wType,
                       std::uint8_t nInstalled, std::uint8_t nEnabled) {
    SmbiosStructure module(6, 0x0C, wHandle);
    // The type is a word with one bit for each name, so 0x0010, bit 4, reads as EDO. The speed is
    // already in nanoseconds, unlike the MHz of a type 17 record, and is shown undivided.
    module.String(0x04, socket).Byte(0x05, 0x01).Byte(0x06, nSpeed).Word(0x07, wType).Byte(0x09, nInstalled);
    module.Byte(0x0A, nEnabled).Byte(0x0B, 0);
    return module;
}

TEST(MemoryModuleReaderTest, ControllerWithTwoSlots) {
    ServedTable served(SmbiosBuilder()
                           .Add(Controller(0x0500, 6, 3, {0x0600, 0x0601}))
                           .Add(Module(0x0600, "DIMM1", 60, 0x0010, 0x07, 0x07))
                           .Add(Module(0x0601, "DIMM2", 0, 0x0000, 0x7F, 0x7F))
                           .End()
                           .Bytes(),
                       2, 0);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    // The first module's size byte 7 gives 2 to the power 7, 128 MB. The second one's 0x7F means
    // not installed, so it adds nothing and the total stays at 128 MB. Its speed 0 shows as
    // unknown, and its type word 0 leaves Memory Type without children.
    ExpectRows(Descendants(&physical), {
                                           {0, "128 MB", "", 0},
                                           {0, kController0, "", 0},
                                           {1, kMaxModuleSize, "64 MB", 0},
                                           {1, kErrorDetection, "None", 0},
                                           {1, kSlotCount, "2", 0},
                                           {1, kSlot0, "", 0},
                                           {2, kBank, "DIMM1", 0},
                                           {2, kSpeed, "60 ns", kDetail},
                                           {2, kMemoryType, "", kDetail},
                                           {3, "EDO", "", 0},
                                           {2, kInstalledSize, "128 MB (Single-bank)", 0},
                                           {2, kEnabledSize, "128 MB (Single-bank)", kDetail},
                                           {1, kSlot1, "", 0},
                                           {2, kBank, "DIMM2", 0},
                                           {2, kSpeed, kUnknown, kDetail},
                                           {2, kMemoryType, "", kDetail},
                                           {2, kInstalledSize, "Not installed (Single-bank)", 0},
                                           {2, kEnabledSize, "Not installed (Single-bank)", kDetail},
                                       });
}

// One module per row in a one-slot controller: its size texts and what the total becomes.
TEST(MemoryModuleReaderTest, SizeBytesAndTheirBankSuffix) {
    struct Case {
        std::uint8_t nInstalled, nEnabled;
        const char* pszInstalled;
        const char* pszEnabled;
        const char* pszTotal;
    };
    // This string must outlive the table below, which keeps only the pointers that c_str()
    // returns.
    const std::string kUnknownSingle = std::string(kUnknown) + " (Single-bank)";
    // Bit 7 selects the suffix, Double-bank when set, and the low seven bits give the size: 0x87
    // is 128 MB double-bank, and 0x00 is 2 to the power 0, so 1 MB and not an empty slot. The low
    // values 0x7D, 0x7E and 0x7F are states instead of powers and add nothing to the total.
    const Case cases[] = {
        {0x87, 0x07, "128 MB (Double-bank)", "128 MB (Single-bank)", "128 MB"},
        {0x00, 0x00, "1 MB (Single-bank)", "1 MB (Single-bank)", "1 MB"},
        {0xFE, 0x7F, "Module is installed, but no memory has been enabled (Double-bank)", "Not installed (Single-bank)",
         "0 MB"},
        {0x7D, 0xFD, "Not determinable (Single-bank)", "Not determinable (Double-bank)", "0 MB"},
        // The enabled size never adds to the total.
        {0x7F, 0x0A, "Not installed (Single-bank)", "1024 MB (Single-bank)", "0 MB"},
        {0x1E, 0x1E, "1073741824 MB (Single-bank)", "1073741824 MB (Single-bank)", "1073741824 MB"},
        // 2 to the power 31 and on do not fit the figure: unknown, and nothing added.
        {0x1F, 0x7C, kUnknownSingle.c_str(), kUnknownSingle.c_str(), "0 MB"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        ServedTable served(SmbiosBuilder()
                               .Add(Controller(0x0500, 6, 3, {0x0600}))
                               .Add(Module(0x0600, "S", 70, 0x0001, c.nInstalled, c.nEnabled))
                               .End()
                               .Bytes(),
                           2, 0);
        CInfoItem physical;
        ASSERT_EQ(GetMemoryModuleInfo(&physical), 1) << "row " << i;
        EXPECT_EQ(ChildNames(&physical)[0], c.pszTotal) << "row " << i;
        // Child 1 is the only controller, and its child 3 is the first slot after the three
        // fields.
        const CInfoItem* pSlot = ChildAt(ChildAt(&physical, 1), 3);
        ASSERT_NE(pSlot, nullptr) << "row " << i;
        // The third value, Memory Type, is empty in every row because the names of its bits are
        // children, not a value.
        EXPECT_EQ(ChildValues(pSlot), (std::vector<std::string>{"S", "70 ns", "", c.pszInstalled, c.pszEnabled}))
            << "row " << i;
    }
}

TEST(MemoryModuleReaderTest, ModuleTypeNamesEveryBitInOrder) {
    ServedTable served(SmbiosBuilder()
                           .Add(Controller(0x0500, 6, 3, {0x0600}))
                           .Add(Module(0x0600, "S", 70, 0xFFFF, 0x07, 0x07))
                           .End()
                           .Bytes(),
                       2, 0);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    // From the inside out: the first controller, its first slot, and the slot's third child,
    // Memory Type.
    const CInfoItem* pType = ChildAt(ChildAt(ChildAt(&physical, 1), 3), 2);
    ASSERT_NE(pType, nullptr);
    // The names are compared exactly as the reader spells them, so correcting a spelling there
    // means changing it here too.
    EXPECT_EQ(ChildNames(pType), (std::vector<std::string>{"Other", "Unknown", "Standerd", "Fast Page Mode", "EDO", "Parity",
                                                           "ECC", "SIMM", "DIMM", "Burst EDO", "SDRAM", "Reserved(B11)",
                                                           "Reserved(B12)", "Reserved(B13)", "Reserved(B14)",
                                                           "Reserved(B15)"}));
}

// Controller i carries error-detecting method i and maximum module size exponent 28 + i.
TEST(MemoryModuleReaderTest, ControllerFieldsAndErrorDetectNames) {
    // The index is the method code; 0 and 9 lie outside the named range and give an empty text.
    const std::vector<std::string> kMethods = {"",           "Other",      "Unknown",     "None", "8-bit Parity",
                                               "32-bit ECC", "64-bit ECC", "128-bit ECC", "CRC",  ""};
    // Controller 2 carries exponent 30, the largest that still fits. From controller 3 on,
    // exponents 31 to 37 show the unknown text.
    const std::vector<std::string> kMaxSizes = {"268435456 MB", "536870912 MB", "1073741824 MB", kUnknown, kUnknown,
                                                kUnknown,       kUnknown,       kUnknown,        kUnknown, kUnknown};
    SmbiosBuilder builder;
    for (int i = 0; i < 10; ++i)
        builder.Add(Controller(static_cast<std::uint16_t>(0x0500 + i), static_cast<std::uint8_t>(28 + i),
                               static_cast<std::uint8_t>(i), {}));
    ServedTable served(builder.End().Bytes(), 2, 0);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    ASSERT_EQ(physical.m_children.GetCount(), 11);
    // The total adds up modules found, not the largest sizes the controllers allow, so ten
    // controllers without slots give 0 MB.
    EXPECT_EQ(ChildNames(&physical)[0], "0 MB");
    for (int i = 0; i < 10; ++i) {
        const CInfoItem* pController = ChildAt(&physical, i + 1);
        EXPECT_EQ(std::string(pController->m_strName), std::string(kController) + " " + std::to_string(i)) << "controller " << i;
        EXPECT_EQ(ChildValues(pController),
                  (std::vector<std::string>{kMaxSizes[static_cast<size_t>(i)], kMethods[static_cast<size_t>(i)], "0"}))
            << "controller " << i;
    }
}

// Slots are shown for every handle the record holds: an unresolved one and one that names
// no module record. Slots the count claims past the record are not shown (and handle 0 is
// never looked up for them).
TEST(MemoryModuleReaderTest, SlotsThatNameNoModule) {
    // Here the length has no closing byte: 0x0F + 6 is 0x15, and the record ends right after its
    // third handle.
    SmbiosStructure controller = Controller(0x0500, 6, 3, {0x0600, 0x0700, 0x0ABC}, 0x0F + 2 * 3);
    // The count now claims two slots more than the record holds. The module with handle 0 is in
    // the table to expose a lookup of such a slot: it would add another 256 MB to the total.
    controller.Byte(0x0E, 5);
    ServedTable served(SmbiosBuilder()
                           .Add(controller)
                           .Add(Module(0x0600, "DIMM1", 60, 0x0010, 0x08, 0x08))
                           .Add(Module(0x0000, "HANDLE0", 60, 0x0010, 0x08, 0x08))
                           .Add(MemoryArray(0x0700, 3))
                           .End()
                           .Bytes(),
                       2, 0);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    EXPECT_EQ(ChildNames(&physical)[0], "256 MB");
    const CInfoItem* pController = ChildAt(&physical, 1);
    // A resolved slot has an empty value and its details as children. Handle 0x0700 does exist but
    // names a memory array, so it ends up with the same unknown text as 0x0ABC, which names
    // nothing.
    EXPECT_EQ(ChildValues(pController), (std::vector<std::string>{"64 MB", "None", "5", "", kUnknown, kUnknown}));
    EXPECT_EQ(ChildNames(pController),
              (std::vector<std::string>{kMaxModuleSize, kErrorDetection, kSlotCount, kSlot0, kSlot1, kSlot2}));
}

// A 15-byte record holds no slot handle: whatever its count claims, it shows no slot.
TEST(MemoryModuleReaderTest, RecordWithoutHandlesShowsNoSlot) {
    // 0x0F bytes end with the slot count itself at offset 0x0E, so there is no room for even one
    // handle.
    SmbiosStructure controller = Controller(0x0500, 6, 3, {}, 0x0F);
    controller.Byte(0x0E, 255);
    ServedTable served(SmbiosBuilder().Add(controller).Add(Module(0x0000, "HANDLE0", 60, 0x0010, 0x08, 0x08)).End().Bytes(),
                       2, 0);
    CInfoItem physical;
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    const CInfoItem* pController = ChildAt(&physical, 1);
    EXPECT_EQ(ChildValues(pController), (std::vector<std::string>{"64 MB", "None", "255"}));
    // The total of rows would also rise if a slot were added at any depth, which the controller's
    // values alone might not show.
    EXPECT_EQ(Descendants(&physical).size(), 5u) << "the total, the controller and its three fields";
}

// A controller record of length 14 or less gives no item, yet counts: the total reads 0 MB.
TEST(MemoryModuleReaderTest, ShortControllerCountsWithoutAnItem) {
    // One byte shorter than the record in the test before, and that decides it: a length of 15
    // still gives a controller item, 14 does not.
    SmbiosStructure shortController(5, 14, 0x0500);
    shortController.Byte(0x08, 6).Byte(0x0E, 1);
    ServedTable served(SmbiosBuilder().Add(shortController).End().Bytes(), 2, 0);
    CInfoItem physical;
    // The result is 1 although no controller can be shown, so a caller cannot take it to mean that
    // there is more than the total.
    ASSERT_EQ(GetMemoryModuleInfo(&physical), 1);
    ExpectRows(Descendants(&physical), {{0, "0 MB", "", 0}});
}

TEST(MemoryModuleReaderTest, NoControllerLeavesTheItemAlone) {
    // Modules are reached only through a controller's handles, so a module on its own is not
    // found, however complete its record is.
    ServedTable served(SmbiosBuilder().Add(Module(0x0600, "DIMM1", 60, 0x0010, 0x07, 0x07)).End().Bytes(), 2, 0);
    CInfoItem physical;
    physical.AddChild("kept", "");
    EXPECT_EQ(GetMemoryModuleInfo(&physical), 0);
    // The earlier child is still the only one: without a controller no total is added either.
    EXPECT_EQ(ChildNames(&physical), std::vector<std::string>{"kept"});
}

}  // namespace
