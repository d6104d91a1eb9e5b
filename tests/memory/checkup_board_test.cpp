// checkup_board_test.cpp - sockets, channels, mixed modules and error correction: each class
// reached, its edges, and unknown values that are never differences.
#include <functional>

#include "tests/memory/checkup_test_support.h"

namespace {

using namespace checkup;

using Change = std::function<void(SmbiosStructure&)>;
// Leaves a module as Dimm built it, for rows that alter only the other one.
const Change kAsIs = [](SmbiosStructure&) {};

// An array and two devices of 2048 MB, each changed as given.
std::vector<std::uint8_t> TwoModules(const SmbiosStructure& array, const Change& first, const Change& second) {
    // Both devices name array 0x10 as their own, so the array passed in must carry that handle.
    // The changes run on these copies before the table is put together, and both must be callable,
    // since calling an empty std::function throws.
    SmbiosStructure a = Dimm(0x20, 0x10, 2048);
    SmbiosStructure b = Dimm(0x21, 0x10, 2048);
    first(a);
    second(b);
    return Table({array, a, b});
}

// The free count is sockets less modules and the room is the maximum less what is installed: 4 - 2
// = 2 free, and 8 * 1024 * 1024 KB is 8192 MB, less 4096 MB leaves 4096. When the 32-bit maximum
// is 80000000h, the extended field counts in bytes instead: 16 GiB is 16384 MB, leaving 12288. A
// figure of -1 means that it, or the whole finding, is absent.
TEST(CheckupBoardTest, SocketsAndCapacity) {
    const struct {
        const char* pszWhat;
        std::vector<std::uint8_t> table;
        std::vector<std::string> verdicts;  // of slots.*
        long long nFree;
        long long nRoomMb;
    } cases[] = {
        {"two of four sockets, 8 GiB maximum", TwoModules(Array(0x10, 4, 8 * 1024 * 1024), kAsIs, kAsIs),
         {"slots.room info"}, 2, 4096},
        {"maximum in the extended field", TwoModules(Array(0x10, 4, 0x80000000, 3, 16ull << 30), kAsIs, kAsIs),
         {"slots.room info"}, 2, 12288},
        {"extended maximum missing from a 2.1 record", Table({[] {
             SmbiosStructure array = Array(0x10, 4, 0x80000000, 3, 16ull << 30);
             // Byte 1 is the record's length. At 0Fh the record ends just before the extended
             // maximum, so the value written there no longer counts: the sockets still give 4 - 1
             // = 3 free, but the room is unknown.
             array.Byte(1, 0x0F);
             return array;
         }(), Dimm(0x20, 0x10, 2048)}),
         {"slots.room info"}, 3, -1},
        {"maximum exactly installed", TwoModules(Array(0x10, 2, 4 * 1024 * 1024), kAsIs, kAsIs), {"slots.room info"}, 0, 0},
        {"maximum 1 KB below installed", TwoModules(Array(0x10, 2, 4 * 1024 * 1024 - 1), kAsIs, kAsIs),
         {"slots.max_unreliable advisory", "slots.room info"}, 0, -1},
        {"no socket count", TwoModules(Array(0x10, 0, 8 * 1024 * 1024), kAsIs, kAsIs), {}, -1, -1},
        {"more modules than sockets", TwoModules(Array(0x10, 1, 8 * 1024 * 1024), kAsIs, kAsIs), {"slots.room info"}, 0, 4096},
        {"soldered chips", TwoModules(Array(0x10, 2, 8 * 1024 * 1024), [](SmbiosStructure& d) { d.Byte(0x0E, 0x05); }, kAsIs),
         {"slots.room info", "slots.soldered info"}, 0, 4096},
        {"a row of chips and a die", TwoModules(Array(0x10, 2, 8 * 1024 * 1024), [](SmbiosStructure& d) { d.Byte(0x0E, 0x0B); },
                                                 [](SmbiosStructure& d) { d.Byte(0x0E, 0x10); }),
         {"slots.room info", "slots.soldered info"}, 0, 4096},
        {"SODIMMs are sockets", TwoModules(Array(0x10, 2, 8 * 1024 * 1024), [](SmbiosStructure& d) { d.Byte(0x0E, 0x0D); }, kAsIs),
         {"slots.room info"}, 0, 4096},
    };
    // Two edges stop at a limit instead of going negative: two modules in one socket give 0 free,
    // and a maximum 1 KB below the installed 4194304 KB gives no room figure but an advisory that
    // the maximum is unreliable.
    for (const auto& c : cases) {
        const std::vector<MemoryFinding> findings = Findings(c.table);
        // Only the slots.* verdicts are compared, because these tables raise findings of other
        // classes too.
        EXPECT_EQ(VerdictsOf(findings, "slots."), c.verdicts) << c.pszWhat;
        // Null in the row without a socket count, where Figure has to answer -1 for both figures.
        const MemoryFinding* pRoom = FindFinding(findings, "slots.room");
        EXPECT_EQ(Figure(pRoom, "free"), c.nFree) << c.pszWhat;
        EXPECT_EQ(Figure(pRoom, "room_mb"), c.nRoomMb) << c.pszWhat;
    }
}

// An array is counted when it has more than one socket and exactly one of them is filled. A device
// of size 0 is an empty socket, while FFFFh is a module whose size is not known, so it still
// counts. Without a socket count nothing can be concluded.
TEST(CheckupBoardTest, OneModuleInAnArrayOfSockets) {
    // Its own handle keeps its module apart from the one in array 0x10. Each array then holds a
    // single module and the figure is 2; counted together they would be two modules and no
    // finding.
    SmbiosStructure secondArray = Array(0x11, 4, 8 * 1024 * 1024);
    const struct {
        const char* pszWhat;
        std::vector<std::uint8_t> table;
        long long nArrays;  // -1: no finding
    } cases[] = {
        {"one of two sockets", Table({Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x10, 0)}), 1},
        {"one of one socket", Table({Array(0x10, 1, 0x400000), Dimm(0x20, 0x10, 2048)}), -1},
        {"two of four sockets", Table({Array(0x10, 4, 0x400000), Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x10, 2048)}), -1},
        {"socket count not given", Table({Array(0x10, 0, 0x400000), Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x10, 0)}), -1},
        {"two arrays of one module each",
         Table({Array(0x10, 4, 0x400000), secondArray, Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x11, 2048)}), 2},
        {"a unit of unknown size still counts", Table({Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 0xFFFF)}), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Figure(FindFinding(Findings(c.table), "channels.single"), "arrays"), c.nArrays) << c.pszWhat;
}

// Each row changes the second module only, so the verdict follows from that one field. A different
// memory type is a warning; a different size, speed, maker or part is info. Unknown, placeholder,
// blank or absent values are never compared, and trailing blanks do not make a maker different.
// With a length of 17h the record ends before the maker at offset 17h, so that module has neither
// maker nor part. The persistent module differs in size as well, yet it is left out of the
// comparison.
TEST(CheckupBoardTest, MixedModulesAndTheirUnknowns) {
    // The maximum is in the extended field: 1ull << 40 bytes is 1048576 MB.
    const SmbiosStructure array = Array(0x10, 2, 0x80000000, 3, 1ull << 40);
    const struct {
        const char* pszWhat;
        Change second;
        const char* pszVerdict;  // null: no finding
    } cases[] = {
        {"alike", kAsIs, nullptr},
        {"sizes differ", [](SmbiosStructure& d) { d.Word(0x0C, 4096); }, "modules.mixed info"},
        {"speeds differ", [](SmbiosStructure& d) { d.Word(0x15, 2666); }, "modules.mixed info"},
        {"makers differ", [](SmbiosStructure& d) { d.String(0x17, "Micron"); }, "modules.mixed info"},
        {"parts differ", [](SmbiosStructure& d) { d.String(0x1A, "M393A4K40"); }, "modules.mixed info"},
        {"types differ", [](SmbiosStructure& d) { d.Byte(0x12, 0x18); }, "modules.mixed warning"},
        {"type unknown", [](SmbiosStructure& d) { d.Byte(0x12, 0x02); }, nullptr},
        {"type other", [](SmbiosStructure& d) { d.Byte(0x12, 0x01); }, nullptr},
        {"speed not given", [](SmbiosStructure& d) { d.Word(0x15, 0); }, nullptr},
        {"size not given", [](SmbiosStructure& d) { d.Word(0x0C, 0xFFFF); }, nullptr},
        {"maker a placeholder", [](SmbiosStructure& d) { d.String(0x17, "Unknown"); }, nullptr},
        {"maker blank", [](SmbiosStructure& d) { d.String(0x17, "    "); }, nullptr},
        {"maker padded", [](SmbiosStructure& d) { d.String(0x17, "Samsung   "); }, nullptr},
        {"part absent", [](SmbiosStructure& d) { d.Byte(0x1A, 0); }, nullptr},
        {"part all F", [](SmbiosStructure& d) { d.String(0x1A, "FFFFFFFF"); }, nullptr},
        {"identification past a 2.2 record", [](SmbiosStructure& d) { d.Byte(1, 0x17); }, nullptr},
        {"a persistent module", [](SmbiosStructure& d) { d.Word(0x0C, 4096).Byte(0x28, 7); }, nullptr},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> verdicts = VerdictsOf(Findings(TwoModules(array, kAsIs, c.second)), "modules.");
        // A null verdict expects an empty list, so an additional modules.* finding fails the row
        // just as a wrong one does.
        EXPECT_EQ(verdicts, c.pszVerdict != nullptr ? std::vector<std::string>{c.pszVerdict} : std::vector<std::string>())
            << c.pszWhat;
    }
}

// The changes are spread over both modules to show that values are listed in module order, not
// with the changed one last: the first module became DDR3, so the text is "DDR3, DDR4". The
// differences themselves come as size, type and maker, whichever module was altered.
TEST(CheckupBoardTest, MixedModulesNameWhatDiffers) {
    const std::vector<MemoryFinding> findings =
        Findings(TwoModules(Array(0x10, 2, 0x400000), [](SmbiosStructure& d) { d.Byte(0x12, 0x18); },
                            [](SmbiosStructure& d) { d.Word(0x0C, 4096).String(0x17, "Micron"); }));
    const MemoryFinding* pFinding = FindFinding(findings, "modules.mixed");
    // Stops the test here, as the loop below reads through the pointer.
    ASSERT_NE(pFinding, nullptr);
    std::vector<std::pair<UINT, std::string>> differences;
    for (const CheckupEvidence& evidence : pFinding->evidence)
        if (evidence.pszFigure == nullptr) differences.emplace_back(evidence.nNameId, evidence.args.at(0).GetString());
    EXPECT_EQ(differences, (std::vector<std::pair<UINT, std::string>>{
                               {IDS_INSTALLED_SIZE, "2048 MB, 4096 MB"},
                               {IDS_MEMORY_TYPE, "DDR3, DDR4"},
                               {IDS_MANUFACTURER, "Samsung, Micron"},
                           }));
}

// Corrections 4 to 7 count as a protecting board, 3 as none, and 1 and 2 give no finding. One
// module without ECC is enough to make a protecting board board_only, and one ECC module is enough
// for modules_only on a board without correction. A module lacking either its total or its data
// width is not judged, but the other module still is.
TEST(CheckupBoardTest, ErrorCorrectionOfBoardAndModules) {
    // Offset 08h is the total width. At 64 it leaves no check bits beside the data, which makes
    // the module one without ECC.
    const Change narrow = [](SmbiosStructure& d) { d.Word(0x08, 64); };
    const struct {
        const char* pszWhat;
        std::uint8_t nCorrection;
        Change first;
        Change second;
        const char* pszVerdict;  // null: no finding
    } cases[] = {
        {"multi-bit ECC, ECC modules", 6, kAsIs, kAsIs, "ecc.active info"},
        {"single-bit ECC, ECC modules", 5, kAsIs, kAsIs, "ecc.active info"},
        {"CRC, ECC modules", 7, kAsIs, kAsIs, "ecc.active info"},
        {"parity, ECC modules", 4, kAsIs, kAsIs, "ecc.active info"},
        {"ECC board, one module without", 6, kAsIs, narrow, "ecc.board_only advisory"},
        {"ECC board, no ECC module", 6, narrow, narrow, "ecc.board_only advisory"},
        {"no correction, ECC modules", 3, kAsIs, kAsIs, "ecc.modules_only info"},
        {"no correction, one ECC module", 3, narrow, kAsIs, "ecc.modules_only info"},
        {"no correction, no ECC module", 3, narrow, narrow, nullptr},
        {"correction unknown", 2, kAsIs, kAsIs, nullptr},
        {"correction other", 1, kAsIs, kAsIs, nullptr},
        {"widths unknown", 6, [](SmbiosStructure& d) { d.Word(0x08, 0xFFFF); }, [](SmbiosStructure& d) { d.Word(0x0A, 0xFFFF); },
         nullptr},
        {"an unknown width leaves the other module", 6, [](SmbiosStructure& d) { d.Word(0x08, 0xFFFF); }, narrow,
         "ecc.board_only advisory"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> verdicts =
            VerdictsOf(Findings(TwoModules(Array(0x10, 2, 0x400000, c.nCorrection), c.first, c.second)), "ecc.");
        EXPECT_EQ(verdicts, c.pszVerdict != nullptr ? std::vector<std::string>{c.pszVerdict} : std::vector<std::string>())
            << c.pszWhat;
    }
}

// The same records are judged four times with only the signs of a hypervisor changing, so any
// change in the verdicts comes from those signs.
TEST(CheckupBoardTest, VirtualMachineLeavesTheHypervisorsRecordsOut) {
    // Each of slots, channels, mixed modules and error correction on real hardware.
    const std::vector<SmbiosStructure> records = {Array(0x10, 4, 0x400000, 6), Dimm(0x20, 0x10, 2048),
                                                  [] {
                                                      SmbiosStructure d = Dimm(0x21, 0x11, 4096);
                                                      // Soldered, without check bits and of another size,
                                                      // this module brings in slots.soldered and
                                                      // modules.mixed. It sits in array 0x11, which has no
                                                      // correction, so it does not spoil ecc.active for
                                                      // array 0x10.
                                                      d.Byte(0x0E, 0x05).Word(0x08, 64);
                                                      return d;
                                                  }(),
                                                  Array(0x11, 1, 0x400000, 3)};
    // The advisory leads and the info findings follow; the comparison checks this order too.
    const std::vector<std::string> hardware = {"channels.single advisory", "usable.unknown info", "slots.room info",
                                               "slots.soldered info", "modules.mixed info", "ecc.active info"};
    std::vector<SmbiosStructure> plain = records;
    plain.push_back(Bios(0x00));
    EXPECT_EQ(Verdicts(Findings(Table(plain))), hardware);

    const std::vector<std::string> virtualMachine = {"usable.unknown info", "machine.virtual info"};
    std::vector<SmbiosStructure> flagged = records;
    flagged.push_back(Bios(0x10));
    EXPECT_EQ(Verdicts(Findings(Table(flagged))), virtualMachine) << "BIOS Characteristics Extension Byte 2, bit 4";
    // One flag says that the bit was read and the other holds its value. Both are needed to report
    // a virtual machine.
    MemoryCheckupReadings hypervisor;
    hypervisor.bHasHypervisorBit = hypervisor.bHypervisorBit = true;
    EXPECT_EQ(Verdicts(Findings(Table(plain), hypervisor)), virtualMachine) << "the CPUID hypervisor bit";
    MemoryCheckupReadings noHypervisor;
    // The bit was read and is clear, so the hardware findings must all remain.
    noHypervisor.bHasHypervisorBit = true;
    EXPECT_EQ(Verdicts(Findings(Table(plain), noHypervisor)), hardware);

    // A 2.3 BIOS record of 13h bytes has no second extension byte: a bit there is string data.
    std::vector<SmbiosStructure> shortBios = records;
    // Length 13h covers offsets 00h to 12h, and the second extension byte would be at 13h, just
    // past the end.
    shortBios.push_back(Bios(0x10, 0x13));
    EXPECT_EQ(Verdicts(Findings(Table(shortBios))), hardware);
}

}  // namespace
