// checkup_records_test.cpp - speeds, logged errors, placeholder texts and persistent memory
// as the check-up reads them from the records.
#include <functional>

#include "tests/memory/checkup_test_support.h"

namespace {

using namespace checkup;

using Change = std::function<void(SmbiosStructure&)>;
// Leaves a record as Dimm builds it: rated and configured at 2400 MT/s, DRAM technology, no error
// record. Cases pass it for a module that is not under test.
const Change kAsIs = [](SmbiosStructure&) {};

// Builds one array with two 2048 MB modules. Their handles 0x20 and 0x21 become the locators
// DIMM32 and DIMM33, because Dimm prints the low byte in decimal; the evidence checks below rely
// on those names.
std::vector<std::uint8_t> TwoModules(const Change& first, const Change& second, std::vector<SmbiosStructure> extra = {}) {
    SmbiosStructure a = Dimm(0x20, 0x10, 2048);
    SmbiosStructure b = Dimm(0x21, 0x10, 2048);
    // Both changes have to run before the vector is filled, as its initializer copies the two
    // records and a later change would not reach the table.
    first(a);
    second(b);
    // The array's 0x400000 KB are 4 GiB, exactly the two modules together, and its socket count is
    // 2, so the unchanged records agree with each other.
    std::vector<SmbiosStructure> structures = {Array(0x10, 2, 0x400000), a, b};
    for (SmbiosStructure& structure : extra) structures.push_back(structure);
    return Table(structures);
}

// Turns a case's single verdict into the list that VerdictsOf returns. Null stands for no finding
// and gives an empty list; a std::string must not be built from null.
std::vector<std::string> Expected(const char* pszVerdict) {
    return pszVerdict != nullptr ? std::vector<std::string>{pszVerdict} : std::vector<std::string>();
}

// Compares the word at 0x20 (configured) with the one at 0x15 (rated). A value of 0 is unknown and
// yields no below_rated, while 0xFFFF refers to the 32-bit fields at 0x58 and 0x54. Rewriting byte
// 1 shortens the record: with length 0x1C its last byte is 0x1B, so a speed written at 0x20 must
// be ignored.
TEST(CheckupRecordsTest, ConfiguredSpeedAgainstRated) {
    // Only the configured speed changes; the rating stays 2400. On one module this gives 2133
    // against 2400 both within the module and between the two, hence two verdicts.
    const Change slower = [](SmbiosStructure& d) { d.Word(0x20, 2133); };
    const struct {
        const char* pszWhat;
        Change first;
        Change second;
        // Compared whole and in order, so an empty list demands that no speed finding appears.
        std::vector<std::string> verdicts;  // of speed.*
    } cases[] = {
        {"both at their rating", kAsIs, kAsIs, {}},
        {"one configured below", slower, kAsIs, {"speed.below_rated advisory", "speed.mixed info"}},
        {"both configured below, alike", slower, slower, {"speed.below_rated advisory"}},
        {"1 MT/s below", [](SmbiosStructure& d) { d.Word(0x20, 2399); }, [](SmbiosStructure& d) { d.Word(0x20, 2399); },
         {"speed.below_rated advisory"}},
        {"configured above the rating", [](SmbiosStructure& d) { d.Word(0x20, 2666); },
         [](SmbiosStructure& d) { d.Word(0x20, 2666); }, {}},
        {"configured speed unknown", [](SmbiosStructure& d) { d.Word(0x20, 0); }, kAsIs, {}},
        {"rating unknown, speeds differ", [](SmbiosStructure& d) { d.Word(0x15, 0).Word(0x20, 2133); }, kAsIs,
         {"speed.mixed info"}},
        {"configured speed past a 2.6 record", [](SmbiosStructure& d) { d.Byte(1, 0x1C).Word(0x20, 1); }, kAsIs, {}},
        {"the 32-bit forms", [](SmbiosStructure& d) { d.Word(0x15, 0xFFFF).Dword(0x54, 8800).Word(0x20, 0xFFFF).Dword(0x58, 6400); },
         [](SmbiosStructure& d) { d.Word(0x15, 0xFFFF).Dword(0x54, 8800).Word(0x20, 0xFFFF).Dword(0x58, 6400); },
         {"speed.below_rated advisory"}},
        {"32-bit forms past a 3.2 record", [](SmbiosStructure& d) { d.Byte(1, 0x54).Word(0x15, 0xFFFF).Word(0x20, 0xFFFF); }, kAsIs,
         {}},
        {"an empty socket's speeds", kAsIs, [](SmbiosStructure& d) { d.Word(0x0C, 0).Word(0x20, 800); }, {}},
    };
    // The prefix keeps other findings out of the comparison, such as the one about usable memory,
    // which these default readings leave unknown.
    for (const auto& c : cases) EXPECT_EQ(VerdictsOf(Findings(TwoModules(c.first, c.second)), "speed."), c.verdicts) << c.pszWhat;

    const std::vector<MemoryFinding> findings = Findings(TwoModules(slower, kAsIs));
    const MemoryFinding* pBelow = FindFinding(findings, "speed.below_rated");
    // ASSERT ends the test here on null, before the next lines dereference the pointer.
    ASSERT_NE(pBelow, nullptr);
    // One entry comes ahead of the modules, so the slow module is at index 1. The module running
    // at its rating adds no entry.
    ASSERT_EQ(pBelow->evidence.size(), 2u);
    EXPECT_EQ(pBelow->evidence[1].strSubject, "DIMM32");
    EXPECT_EQ(pBelow->evidence[1].args, (std::vector<CString>{"2133", "2400"}));
    EXPECT_EQ(FindFinding(findings, "speed.mixed")->textArgs, (std::vector<CString>{"2133", "2400"}));
}

// A module reports an error only through the handle at its offset 0x06, which must name an error
// record of type 18 or 33. The error type at 0x04 of that record then decides: corrected types
// warn, OK and unknown stay silent, and the other types tried here are critical.
TEST(CheckupRecordsTest, LoggedErrorsByType) {
    // Makes a Change that points a module at an error record. The inner lambda copies the handle,
    // because the parameter is gone by the time the Change runs.
    const auto pointing = [](std::uint16_t wHandle) { return [wHandle](SmbiosStructure& d) { d.Word(0x06, wHandle); }; };
    const struct {
        const char* pszWhat;
        // Kept apart from the record's own handle so that a case can break the link: 0x51 finds
        // nothing when the record is 0x50. In the 0xFFFE and 0xFFFF cases a record does carry that
        // handle, which shows that both values mean no reference even when something matches.
        std::uint16_t wHandle;
        SmbiosStructure record;
        const char* pszVerdict;
    } cases[] = {
        {"corrected single-bit", 0x50, ErrorRecord(0x50, 0x0C), "errors.logged warning"},
        {"corrected", 0x50, ErrorRecord(0x50, 0x0D), "errors.logged warning"},
        {"uncorrectable", 0x50, ErrorRecord(0x50, 0x0E), "errors.logged critical"},
        {"multi-bit, 64-bit record", 0x50, ErrorRecord(0x50, 0x08, 33), "errors.logged critical"},
        {"other", 0x50, ErrorRecord(0x50, 0x01), "errors.logged critical"},
        {"OK", 0x50, ErrorRecord(0x50, 0x03), nullptr},
        {"unknown", 0x50, ErrorRecord(0x50, 0x02), nullptr},
        {"error type past the record", 0x50, SmbiosStructure(18, 0x04, 0x50), nullptr},
        {"handle names an array", 0x10, ErrorRecord(0x50, 0x0E), nullptr},
        {"handle names nothing", 0x51, ErrorRecord(0x50, 0x0E), nullptr},
        {"not provided", 0xFFFE, ErrorRecord(0xFFFE, 0x0E), nullptr},
        {"no error", 0xFFFF, ErrorRecord(0xFFFF, 0x0E), nullptr},
    };
    for (const auto& c : cases) {
        // The second module keeps the handle 0xFFFE from Dimm, so a verdict can come only from the
        // first.
        const std::vector<MemoryFinding> findings = Findings(TwoModules(pointing(c.wHandle), kAsIs, {c.record}));
        EXPECT_EQ(VerdictsOf(findings, "errors."), Expected(c.pszVerdict)) << c.pszWhat;
    }

    // Two sockets, one corrected and one not: critical, and each socket named.
    const std::vector<MemoryFinding> findings =
        Findings(TwoModules(pointing(0x50), pointing(0x51), {ErrorRecord(0x50, 0x0C), ErrorRecord(0x51, 0x07, 33)}));
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // found.
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(Verdicts(findings).front(), "errors.logged critical") << "the most severe first";
    const MemoryFinding& errors = findings.front();
    // One leading entry, then one for each of the two sockets.
    ASSERT_EQ(errors.evidence.size(), 3u);
    EXPECT_EQ(errors.evidence[1].strSubject, "DIMM32");
    EXPECT_EQ(errors.evidence[1].args, std::vector<CString>{"Corrected single-bit error"});
    EXPECT_EQ(errors.evidence[2].strSubject, "DIMM33");
    EXPECT_EQ(errors.evidence[2].args, std::vector<CString>{"Double-bit error"});
}

// Case and surrounding blanks do not matter, but the whole text must match: "None." and "Unknown
// Vendor" are real values. Blanks alone are a placeholder, an empty string is not. Runs of only 0
// or only F count just for identification texts, so "0" is a placeholder there and a plain value
// elsewhere; "00F0" mixes the two and passes.
TEST(CheckupRecordsTest, PlaceholderTexts) {
    const struct {
        const char* pszText;
        bool bIdentification;
        bool bPlaceholder;
    } cases[] = {
        {"To Be Filled By O.E.M.", false, true}, {"To be filled by O.E.M.", false, true}, {"Not Specified", false, true},
        {"  NOT SPECIFIED ", false, true},       {"Unknown", true, true},                 {"None", true, true},
        {"NO DIMM", false, true},                {"Undefined", true, true},               {"   ", false, true},
        {"\t", true, true},                      {"00000000", true, true},                {"0000 0000", true, true},
        {"FFFFFFFF", true, true},                {"ffff", true, true},                    {"0", true, true},
        {"0", false, false},                     {"FF", false, false},                    {"00F0", true, false},
        {"DIMM_A", false, false},                {"Samsung", true, false},                {"Unknown Vendor", true, false},
        {"", true, false},                       {"\x83\x58\x83\x8D", false, false},      {"None.", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlaceholderText(c.pszText, c.bIdentification), c.bPlaceholder)
            << "\"" << c.pszText << "\" " << c.bIdentification;
}

TEST(CheckupRecordsTest, PlaceholdersListedByDevice) {
    SmbiosStructure filled = Dimm(0x20, 0x10, 2048);
    // Offsets 0x10, 0x17, 0x18 and 0x1A hold locator, manufacturer, serial number and part number;
    // each gets a placeholder and so a row of its own.
    filled.String(0x10, "Not Specified").String(0x17, "To Be Filled By O.E.M.").String(0x18, "00000000");
    filled.String(0x1A, "FFFFFFFF");
    SmbiosStructure empty = Dimm(0x21, 0x10, 0);
    empty.String(0x11, "   ").String(0x17, "NO DIMM");  // an empty socket's identification is not read
    // Size 0x7FFF refers to the extended size at 0x1C, but a record of length 0x1C ends just
    // before it, so the size cannot be known.
    SmbiosStructure oversized = Dimm(0x22, 0x10, 0x7FFF, 0x1C);
    const std::vector<MemoryFinding> findings = Findings(Table({Array(0x10, 1, 0x400000), filled, empty, oversized}));
    const MemoryFinding* pFinding = FindFinding(findings, "records.placeholder");
    ASSERT_NE(pFinding, nullptr);
    EXPECT_EQ(Figure(pFinding, "placeholders"), 7);
    std::vector<std::string> listed;
    // Starts at 1 because the first entry is not one of the rows expected below.
    for (size_t i = 1; i < pFinding->evidence.size(); ++i) {
        const CheckupEvidence& evidence = pFinding->evidence[i];
        // Joins subject, name id and first argument into one string, so that a mismatch prints
        // legibly. An entry without arguments, like the size of DIMM34, ends in an empty part.
        listed.push_back(std::string(evidence.strSubject) + "|" + std::to_string(evidence.nNameId) + "|" +
                         (evidence.args.empty() ? std::string() : std::string(evidence.args[0])));
    }
    const auto row = [](const char* pszSubject, UINT nNameId, const char* pszText) {
        return std::string(pszSubject) + "|" + std::to_string(nNameId) + "|" + pszText;
    };
    // The order is checked too: devices in table order, then the array under its handle. The seven
    // rows match the placeholders figure above.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          row("BANK 0", IDS_CHECKUP_LOCATOR, "\"Not Specified\""),
                          row("BANK 0", IDS_MANUFACTURER, "\"To Be Filled By O.E.M.\""),
                          row("BANK 0", IDS_SERIAL_NUMBER, "\"00000000\""),
                          row("BANK 0", IDS_PART_NUMBER, "\"FFFFFFFF\""),
                          row("DIMM33", IDS_BANK, "\"   \""),
                          row("DIMM34", IDS_INSTALLED_SIZE, ""),
                          row("0x0010", IDS_CHECKUP_ARRAY, "2"),
                      }))
        << "the placeholder locator is no name: the bank names the device";
    // With a known size these default readings would give usable.unknown, so an empty list shows
    // that the finding was dropped altogether.
    EXPECT_EQ(VerdictsOf(findings, "usable."), std::vector<std::string>()) << "a size not known leaves installed unknown";
}

// A module is persistent by its technology byte at 0x28, values 4 to 7, or by a known non-zero
// non-volatile size, whose low and high halves are at 0x34 and 0x38. All ones there means unknown.
// A record of length 0x28 ends just before the technology byte, and an empty socket is not
// considered.
TEST(CheckupRecordsTest, PersistentMemory) {
    const struct {
        const char* pszWhat;
        Change change;
        bool bPersistent;
    } cases[] = {
        {"DRAM", kAsIs, false},
        {"NVDIMM-N", [](SmbiosStructure& d) { d.Byte(0x28, 4); }, true},
        {"NVDIMM-F", [](SmbiosStructure& d) { d.Byte(0x28, 5); }, true},
        {"NVDIMM-P", [](SmbiosStructure& d) { d.Byte(0x28, 6); }, true},
        {"Intel persistent memory", [](SmbiosStructure& d) { d.Byte(0x28, 7); }, true},
        {"technology 8", [](SmbiosStructure& d) { d.Byte(0x28, 8); }, false},
        {"a non-volatile size", [](SmbiosStructure& d) { d.Dword(0x34, 1 << 20); }, true},
        {"non-volatile size unknown", [](SmbiosStructure& d) { d.Dword(0x34, 0xFFFFFFFF).Dword(0x38, 0xFFFFFFFF); }, false},
        {"technology past a 3.1 record", [](SmbiosStructure& d) { d.Byte(1, 0x28).Byte(0x28, 4); }, false},
        {"an empty socket's technology", [](SmbiosStructure& d) { d.Word(0x0C, 0).Byte(0x28, 4); }, false},
    };
    // Only the second module changes, so one persistent module beside ordinary DRAM has to be
    // enough.
    for (const auto& c : cases)
        EXPECT_EQ(FindFinding(Findings(TwoModules(kAsIs, c.change)), "memory.persistent") != nullptr, c.bPersistent) << c.pszWhat;
}

}  // namespace
