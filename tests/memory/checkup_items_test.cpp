// checkup_items_test.cpp - the check-up as items (texts, keys, severity field), the order of
// its findings, and tables that try to make it overflow, loop or list without end.
#include <cstring>

#include "memory/checkup_items.h"
#include "memory/memory_checkup.h"
#include "memory/smbios_walk.h"
#include "module/host_sdk.h"
#include "tests/memory/checkup_test_support.h"

namespace {

using namespace checkup;

// The display text with each %d or %s replaced by the next argument.
std::string Filled(UINT nId, std::vector<std::string> args) {
    // Each search starts again at the beginning and replaces two characters, so an argument must
    // not hold a percent sign itself, and directives must be two characters long. Arguments left
    // over are dropped.
    std::string text = DisplayTextOf(nId);
    for (const std::string& arg : args) {
        const size_t at = text.find('%');
        if (at == std::string::npos) break;
        text.replace(at, 2, arg);
    }
    return text;
}

TEST(CheckupItemsTest, OneItemWithAChildPerFindingAndItsEvidence) {
    // One socket, filled, with a maximum of 400000h KB, which is 4096 MB: less the installed 2048
    // MB this leaves the room of 2048 MB expected below, with 0 free slots.
    ServedTable served(Table({Array(0x10, 1, 0x400000), Dimm(0x20, 0x10, 2048)}), 3, 3);
    CInfoItem parent;
    parent.AddChild(CString("before"), CString());
    ASSERT_EQ(GetMemoryCheckupWith(Usable(2048 * 1024), &parent), 1);
    ASSERT_EQ(parent.m_children.GetCount(), 2) << "appended after what the parent holds";
    const CInfoItem* pCheckup = ChildAt(&parent, 1);
    EXPECT_EQ(std::string(pCheckup->m_strName), DisplayTextOf(IDS_MEMORY_CHECKUP));
    EXPECT_EQ(std::string(pCheckup->m_strValue), "");
    EXPECT_EQ(pCheckup->m_dwAttributes, 0x00010000u) << "the highest severity of its findings: info";
    const DWORD kInfo = QLNRAM_SEVERITY_INFO << QLNRAM_SEVERITY_SHIFT;
    // Rows of depth 0 are findings: their value is the key and their attribute word holds the
    // severity. Rows of depth 1 are the evidence, with a shown value and an attribute word of 0.
    ExpectRows(Descendants(pCheckup), {
                                          {0, Filled(IDS_CHECKUP_USABLE_ALL, {"2048"}), "usable.all", kInfo},
                                          {1, DisplayTextOf(IDS_CHECKUP_INSTALLED), "2048 MB", 0},
                                          {1, kOsPhysical, "2048 MB", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_SMALLEST_MODULE), "2048 MB", 0},
                                          {0, Filled(IDS_CHECKUP_SLOTS_FULL_ROOM, {"1", "2048"}), "slots.room", kInfo},
                                          {1, kSlotCount, "1", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_POPULATED), "1", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_FREE_SLOTS), "0", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_MAXIMUM), "4096 MB", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_INSTALLED), "2048 MB", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_ROOM), "2048 MB", 0},
                                          {0, DisplayTextOf(IDS_CHECKUP_ECC_MODULES_ONLY), "ecc.modules_only", kInfo},
                                          {1, DisplayTextOf(IDS_CHECKUP_ERROR_CORRECTION), "None", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_ECC_MODULES), "1", 0},
                                          {1, DisplayTextOf(IDS_CHECKUP_NON_ECC_MODULES), "0", 0},
                                      });
    // Without a parent there is nowhere to append, and the result is 0.
    EXPECT_EQ(GetMemoryCheckupWith(Usable(0), nullptr), 0);
}

// One table raises findings of all four severities, so the sort shows. Half of the installed 4096
// MB is usable, which is the unused module. Findings of equal severity keep a fixed order, as the
// four info ones show.
TEST(CheckupItemsTest, MostSevereFirstThenInOrder) {
    SmbiosStructure failing = Dimm(0x20, 0x10, 2048);
    // The word at 06h is the handle of the error record added below, which gives errors.logged.
    // The serial of zeros gives records.placeholder.
    failing.Word(0x06, 0x50).String(0x18, "0000");
    SmbiosStructure slower = Dimm(0x21, 0x10, 2048);
    // A configured speed below the rated one gives speed.below_rated, and as the other module is
    // unchanged, speed.mixed too.
    slower.Word(0x20, 2133);
    ServedTable served(Table({Array(0x10, 4, 0x1000000), failing, slower, ErrorRecord(0x50, 0x0E)}), 3, 3);
    CInfoItem parent;
    GetMemoryCheckupWith(Usable(2048 * 1024), &parent);
    const CInfoItem* pCheckup = ChildAt(&parent, 0);
    const std::vector<std::string> expected = {
        "errors.logged critical", "usable.module_unused warning", "speed.below_rated advisory", "slots.room info",
        "speed.mixed info",       "ecc.modules_only info",        "records.placeholder info",
    };
    std::vector<std::string> verdicts;
    for (POSITION pos = pCheckup->m_children.GetHeadPosition(); pos != nullptr;) {
        const CInfoItem* pFinding = pCheckup->m_children.GetNext(pos);
        const char* const kNames[] = {"", "info", "advisory", "warning", "critical"};
        // The severity is the index into kNames, so the names must stay in the order of its
        // values, with 0 for none.
        verdicts.push_back(std::string(pFinding->m_strValue) + " " + kNames[QLNRAM_SEVERITY_OF(pFinding->m_dwAttributes)]);
        EXPECT_EQ(pFinding->m_dwAttributes & ~QLNRAM_SEVERITY_MASK, 0u) << "no other bit of the attribute word";
        // Every format directive has been filled.
        EXPECT_EQ(std::strchr(pFinding->m_strName, '%'), nullptr) << pFinding->m_strValue;
        for (POSITION at = pFinding->m_children.GetHeadPosition(); at != nullptr;) {
            const CInfoItem* pEvidence = pFinding->m_children.GetNext(at);
            EXPECT_EQ(std::strchr(pEvidence->m_strValue, '%'), nullptr) << pFinding->m_strValue;
            EXPECT_FALSE(pEvidence->m_strName.IsEmpty()) << pFinding->m_strValue;
        }
    }
    EXPECT_EQ(verdicts, expected);
    // The item above the findings takes the highest severity among them.
    EXPECT_EQ(QLNRAM_SEVERITY_OF(pCheckup->m_dwAttributes), static_cast<DWORD>(QLNRAM_SEVERITY_CRITICAL));
}

// A directive without an argument becomes empty, surplus arguments are ignored, and an unknown
// directive or a lone percent sign at the end stays as written. The two double-byte rows belong
// together: 83h 58h is a complete character, so the %d after it is filled, while 81h takes the
// percent sign as its second byte. The expected text is split before the 7 because a hex escape
// would otherwise take in that digit.
TEST(CheckupItemsTest, TextFormatting) {
    const struct {
        const char* pszFormat;
        std::vector<CString> args;
        const char* pszText;
    } cases[] = {
        {"%d MB", {"512"}, "512 MB"},
        {"%d of %d", {"1"}, "1 of "},
        {"%s and %d", {"a", "2", "unused"}, "a and 2"},
        {"100%%", {}, "100%"},
        {"%x %", {"1"}, "%x %"},
        {"\x83\x58%d", {"7"}, "\x83\x58" "7"},
        // A percent sign as the second byte of a double-byte character is no directive.
        {"\x81%d", {"7"}, "\x81%d"},
    };
    for (const auto& c : cases) EXPECT_STREQ(FormatCheckupText(c.pszFormat, c.args), c.pszText) << c.pszFormat;
}

// The whole 64-bit space is 2^64 bytes, one more than 64 bits hold, so last - first + 1 would wrap
// to 0. The two halves wrap in the sum instead: each is 2^63 bytes and fits, but together they
// reach 2^64. Each row must stop at the largest value.
TEST(CheckupItemsTest, RangeSumsSaturate) {
    // This is 17592186044415 MB, or 2^44 - 1, so the cast to long long below loses nothing.
    const std::uint64_t kSaturatedMb = UINT64_MAX / 1024 / 1024;
    const struct {
        const char* pszWhat;
        std::vector<SmbiosStructure> ranges;
    } cases[] = {
        {"one range of the whole 64-bit space", {Range(0x40, 0x10, 0xFFFFFFFF, 0, 0, UINT64_MAX)}},
        {"two of them", {Range(0x40, 0x10, 0xFFFFFFFF, 0, 0, UINT64_MAX), Range(0x41, 0x10, 0xFFFFFFFF, 0, 0, UINT64_MAX)}},
        {"the two halves", {Range(0x40, 0x10, 0xFFFFFFFF, 0, 0, UINT64_MAX / 2),
                            Range(0x41, 0x10, 0xFFFFFFFF, 0, UINT64_MAX / 2 + 1, UINT64_MAX)}},
    };
    for (const auto& c : cases) {
        std::vector<SmbiosStructure> structures = {Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x10, 2048)};
        structures.insert(structures.end(), c.ranges.begin(), c.ranges.end());
        // No readings are passed, so the usable size is unknown and the finding reports the mapped
        // ranges instead.
        const std::vector<MemoryFinding> findings = Findings(Table(structures));
        EXPECT_EQ(Figure(FindFinding(findings, "usable.unknown"), "mapped_mb"), static_cast<long long>(kSaturatedMb)) << c.pszWhat;
    }
}

// A host that never ends its walks: every instance of 16 and 17 is the same record.
const std::vector<std::uint8_t>& EndlessRecord(int nType) {
    // The records are static because the host functions hand out pointers into them, which must
    // stay valid after the call.
    static const std::vector<std::uint8_t> array = Array(0x10, 2, 0x400000).Bytes();
    static const std::vector<std::uint8_t> device = [] {
        SmbiosStructure d = Dimm(0x20, 0x10, 2048);
        // The error handle 20h is the device's own, and EndlessByHandle answers null for it, so no
        // error record is found. The configured speed and the serial of zeros make each copy raise
        // a finding.
        d.Word(0x20, 2133).String(0x18, "00000000").Word(0x06, 0x20);
        return d.Bytes();
    }();
    return nType == 16 ? array : device;
}
// The instance number is ignored, so null never comes to end a walk over types 16 and 17; the
// reader's own limit has to.
const BYTE* __cdecl EndlessStructure(int nType, int) {
    return nType == 16 || nType == 17 ? EndlessRecord(nType).data() : nullptr;
}
const BYTE* __cdecl EndlessByHandle(int nHandle) { return nHandle == 0x10 ? EndlessRecord(16).data() : nullptr; }

TEST(CheckupItemsTest, AnEndlessWalkEndsAndListsStayShort) {
    StoreEntryPoints(&EndlessStructure, &EndlessByHandle, nullptr, nullptr, nullptr, nullptr);
    const MemoryFacts facts = GatherMemoryFacts(Usable(1024));
    const std::vector<MemoryFinding> findings = DecideMemoryFindings(facts);
    // Cleared before the checks, because a failing ASSERT leaves the test at once and would keep
    // the endless host in place for the tests after it.
    StoreEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(facts.devices.size(), static_cast<size_t>(kMaxSmbiosInstances));
    EXPECT_EQ(facts.arrays.size(), 1u) << "one array, however often served";
    ASSERT_NE(FindFinding(findings, "records.placeholder"), nullptr);
    // Each device read adds its serial, and the one array adds one more for holding more devices
    // than its two sockets.
    EXPECT_EQ(Figure(FindFinding(findings, "records.placeholder"), "placeholders"), kMaxSmbiosInstances + 1)
        << "every serial, and the array of two sockets that holds them all";
    EXPECT_EQ(Figure(FindFinding(findings, "speed.below_rated"), "modules"), kMaxSmbiosInstances);
    // Each copy counts as 2048 MB installed, against 1024 KB usable, so the sum grows with the
    // limit.
    EXPECT_EQ(Figure(FindFinding(findings, "usable.module_unused"), "installed_mb"), 2048ll * kMaxSmbiosInstances);
    // Lists end at the limit, then one item counts the others.
    for (const MemoryFinding& finding : findings)
        EXPECT_LE(finding.evidence.size(), static_cast<size_t>(kCheckupThresholds.nMaxListedItems) + 8) << finding.pszKey;
}

}  // namespace
