// checkup_usable_test.cpp - installed against usable memory: each class of the finding, its
// thresholds just inside and just outside, and when the finding is left out.
#include "tests/memory/checkup_test_support.h"

namespace {

using namespace checkup;

// One system-memory array holding a module of each size given (MB), optional ranges after.
std::vector<std::uint8_t> Modules(const std::vector<std::uint16_t>& sizesMb, std::vector<SmbiosStructure> extra = {}) {
    // 0x80000000 refers to the extended capacity, here 1 TiB, so none of the module sets used
    // below exceeds what the array allows.
    std::vector<SmbiosStructure> structures = {Array(0x10, static_cast<std::uint16_t>(sizesMb.size()), 0x80000000, 3, 1ull << 40)};
    // Handles count up from 0x20; sixteen modules end at 0x2F, clear of the ranges at 0x40 and
    // 0x41.
    for (size_t i = 0; i < sizesMb.size(); ++i) structures.push_back(Dimm(static_cast<std::uint16_t>(0x20 + i), 0x10, sizesMb[i]));
    for (SmbiosStructure& structure : extra) structures.push_back(structure);
    return Table(structures);
}

const std::uint64_t k8GbKb = 8192 * 1024;

// Pairs of cases sit on either side of each limit, in KB. The order of the classes matters as
// well: a gap that reaches the smallest module less 2 % is module_unused even below 1/8 of
// installed, while the 32-bit limit and unmapped ranges take precedence over module_unused.
TEST(CheckupUsableTest, EachClassAndItsThresholds) {
    const std::vector<std::uint16_t> fourOf2Gb = {2048, 2048, 2048, 2048};
    // Parentheses make sixteen modules of 512 MB, 8 GiB again; braces would make two modules, of
    // 16 and 512 MB.
    const std::vector<std::uint16_t> sixteenOf512 = std::vector<std::uint16_t>(16, 512);
    // Three of the four modules mapped (0 to 6 GiB less 1 KB), and one KB short of that.
    const SmbiosStructure threeMapped = Range(0x40, 0x10, 0, 6144 * 1024 - 1);
    // Range ends are inclusive, so this covers 6145 MiB and leaves 2047 of 8192 MiB unmapped, less
    // than a 2048 MiB module. The 2 % allowance of the usable gap does not apply here, or the case
    // would be usable.unmapped.
    const SmbiosStructure nearlyAllMapped = Range(0x40, 0x10, 0, 6145 * 1024 - 1);
    struct Case {
        const char* pszWhat;
        std::vector<std::uint8_t> table;
        MemoryCheckupReadings readings;
        const char* pszVerdict;
    };
    // In the 3 GiB pair the gap is 3072 - 2900 = 172 MB, above 2 % (61.44 MB) and below 1/8 (384
    // MB), hence reserved. One MB more installed passes the 3 GiB limit, and the same usable
    // figure becomes limit32.
    const Case cases[] = {
        // 2 % of 8 GiB is 167772.16 KB.
        {"gap 2 % of installed", Modules(fourOf2Gb), Usable(k8GbKb - 167772), "usable.all info"},
        {"gap just above 2 %", Modules(fourOf2Gb), Usable(k8GbKb - 167773), "usable.reserved info"},
        {"no gap", Modules(fourOf2Gb), Usable(k8GbKb), "usable.all info"},
        // 1/8 of 8 GiB is 1048576 KB, below the 2 GiB module less 2 %.
        {"gap 1/8 of installed", Modules(fourOf2Gb), Usable(k8GbKb - 1048576), "usable.reserved info"},
        {"gap just above 1/8", Modules(fourOf2Gb), Usable(k8GbKb - 1048577), "usable.unexplained advisory"},
        // The smallest module less 2 %: 2097152 * 0.98 = 2055208.96 KB.
        {"gap just short of a module less 2 %", Modules(fourOf2Gb), Usable(k8GbKb - 2055208), "usable.unexplained advisory"},
        {"gap a module less 2 %", Modules(fourOf2Gb), Usable(k8GbKb - 2055209), "usable.module_unused warning"},
        // 512 MB modules: 524288 * 0.98 = 513802.24 KB, well below 1/8 of installed.
        {"small modules, gap below one", Modules(sixteenOf512), Usable(k8GbKb - 513802), "usable.reserved info"},
        {"small modules, gap of one", Modules(sixteenOf512), Usable(k8GbKb - 513803), "usable.module_unused warning"},
        // 32-bit Windows: more than 3 GiB installed, at most 4 GiB usable.
        {"32-bit, 4 GiB usable of 8", Modules(fourOf2Gb), Usable(4096 * 1024, 32), "usable.limit32 advisory"},
        {"32-bit, 1 KB more usable", Modules(fourOf2Gb), Usable(4096 * 1024 + 1, 32), "usable.module_unused warning"},
        {"64-bit, 4 GiB usable of 8", Modules(fourOf2Gb), Usable(4096 * 1024, 64), "usable.module_unused warning"},
        {"Windows unknown, 4 GiB of 8", Modules(fourOf2Gb), Usable(4096 * 1024), "usable.module_unused warning"},
        {"32-bit, exactly 3 GiB installed", Modules({1024, 1024, 1024}), Usable(2900 * 1024, 32), "usable.reserved info"},
        {"32-bit, 3 GiB and 1 MB installed", Modules({1025, 1024, 1024}), Usable(2900 * 1024, 32), "usable.limit32 advisory"},
        // Usable above installed: 2 % of 8 GiB more is still all.
        {"usable 2 % above installed", Modules(fourOf2Gb), Usable(k8GbKb + 167772), "usable.all info"},
        {"usable just above that", Modules(fourOf2Gb), Usable(k8GbKb + 167773), "usable.above_records advisory"},
        // The mapped ranges explain a module-sized gap; without the usable figure they still do.
        {"a module unmapped, 6 GiB usable", Modules(fourOf2Gb, {threeMapped}), Usable(6144 * 1024), "usable.unmapped warning"},
        {"a module unmapped, usable unknown", Modules(fourOf2Gb, {threeMapped}), MemoryCheckupReadings(), "usable.unmapped warning"},
        {"1 KB less than a module unmapped", Modules(fourOf2Gb, {nearlyAllMapped}), MemoryCheckupReadings(),
         "usable.unknown info"},
        {"unmapped but usable says all", Modules(fourOf2Gb, {threeMapped}), Usable(k8GbKb), "usable.all info"},
        {"usable unknown", Modules(fourOf2Gb), MemoryCheckupReadings(), "usable.unknown info"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::vector<std::string> verdicts = VerdictsOf(Findings(cases[i].table, cases[i].readings), "usable.");
        // The classes exclude each other, so exactly one verdict is expected; stopping here also
        // protects the index on the next line.
        ASSERT_EQ(verdicts.size(), 1u) << "case " << i << ": " << cases[i].pszWhat;
        EXPECT_EQ(verdicts[0], cases[i].pszVerdict) << "case " << i << ": " << cases[i].pszWhat;
    }
}

TEST(CheckupUsableTest, EvidenceHoldsTheFiguresDecidedFrom) {
    // A gap of 256 MB is 262144 KB, between 2 % (167772.16 KB) and 1/8 (1048576 KB) of 8 GiB, so
    // the finding is usable.reserved.
    MemoryCheckupReadings readings = Usable(k8GbKb - 256 * 1024, 64);
    // The first range maps all 8 GiB; the second ends at 8999, before its start at 9000.
    const std::vector<MemoryFinding> findings = Findings(
        Modules({2048, 2048, 2048, 2048}, {Range(0x40, 0x10, 0, 8192 * 1024 - 1), Range(0x41, 0x10, 9000, 8999)}), readings);
    const MemoryFinding* pFinding = FindFinding(findings, "usable.reserved");
    ASSERT_NE(pFinding, nullptr);
    EXPECT_EQ(Figure(pFinding, "installed_mb"), 8192);
    EXPECT_EQ(Figure(pFinding, "usable_mb"), 7936);
    EXPECT_EQ(Figure(pFinding, "gap_mb"), 256);
    EXPECT_EQ(Figure(pFinding, "smallest_module_mb"), 2048);
    EXPECT_EQ(Figure(pFinding, "os_bits"), 64);
    EXPECT_EQ(Figure(pFinding, "mapped_mb"), 8192) << "the inverted range counts nothing";
    // Figure returns -1 for a name it does not find, so this checks that the item is absent.
    EXPECT_EQ(Figure(pFinding, "firmware_installed_mb"), -1) << "no firmware figure was read";
    // The inverted range is named by its handle.
    bool bNamed = false;
    // The arguments must be exactly this one handle, so listing the valid range 0x0040 beside it
    // would fail.
    for (const CheckupEvidence& evidence : pFinding->evidence)
        if (evidence.nNameId == IDS_CHECKUP_IGNORED_RANGE) bNamed = evidence.args == std::vector<CString>{"0x0041"};
    EXPECT_TRUE(bNamed);
}

// Addresses claimed twice count once: 0 to 3 GiB and 2 to 5 GiB give 5120 MB, not 6144. The total
// is rounded down to whole MB: in the case with a hole, 640 KB and 4193280 KB make 4095.625 MB, so
// 4095.
TEST(CheckupUsableTest, MappedRangesCoverTheirUnion) {
    const struct {
        const char* pszWhat;
        std::vector<SmbiosStructure> ranges;
        long long nMappedMb;
    } cases[] = {
        {"two arrays claiming the same addresses", {Range(0x40, 0x10, 0, 4096 * 1024 - 1), Range(0x41, 0x11, 0, 4096 * 1024 - 1)},
         4096},
        {"overlapping by 1 GiB", {Range(0x40, 0x10, 0, 3072 * 1024 - 1), Range(0x41, 0x11, 2048 * 1024, 5120 * 1024 - 1)}, 5120},
        {"one inside the other", {Range(0x40, 0x10, 0, 8192 * 1024 - 1), Range(0x41, 0x11, 1024, 2047)}, 8192},
        {"adjacent", {Range(0x40, 0x10, 4096 * 1024, 8192 * 1024 - 1), Range(0x41, 0x11, 0, 4096 * 1024 - 1)}, 8192},
        {"apart", {Range(0x40, 0x10, 0, 640 - 1), Range(0x41, 0x11, 1024, 4096 * 1024 - 1)}, 4095},
        {"a range of another array's video memory", {Range(0x40, 0x10, 0, 4096 * 1024 - 1), Range(0x41, 0x12, 0, 8192 * 1024 - 1)},
         4096},
    };
    // Use 4 at offset 0x05 marks video memory, where Array writes 3 for system memory. Ranges that
    // name this array must not count.
    SmbiosStructure video(16, 0x0F, 0x12);
    video.Byte(0x05, 4);
    for (const auto& c : cases) {
        std::vector<SmbiosStructure> structures = {Array(0x10, 1, 0x800000), Array(0x11, 1, 0x800000), video,
                                                   Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x11, 2048)};
        structures.insert(structures.end(), c.ranges.begin(), c.ranges.end());
        // The finding is usable.unknown because no usable figure is given and at most 1 MB of the
        // 4096 installed is unmapped, far less than a module. A case that maps much less would end
        // in usable.unmapped, and Figure would return -1.
        EXPECT_EQ(Figure(FindFinding(Findings(Table(structures)), "usable.unknown"), "mapped_mb"), c.nMappedMb) << c.pszWhat;
    }
}

TEST(CheckupUsableTest, FirmwareFigureDiffersBeyondTwoPercent) {
    // 2 % of 8 GiB: 167772.16 KB.
    const struct {
        std::uint64_t qwFirmwareKb;
        // The difference is taken in KB, without its sign, and then rounded down: 167773 / 1024
        // gives 163 both ways. Subtracting the rounded figures would give 8192 - 8028 = 164 for
        // the lower one.
        long long nDifferenceMb;  // -1: no difference item
    } cases[] = {
        {k8GbKb, -1}, {k8GbKb + 167772, -1}, {k8GbKb + 167773, 163}, {k8GbKb - 167773, 163}, {k8GbKb - 167772, -1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // Usable equals the 8 GiB of modules, so the finding is usable.all in each case and only
        // the firmware figure varies.
        MemoryCheckupReadings readings = Usable(k8GbKb);
        readings.bHasFirmwareInstalled = true;
        readings.qwFirmwareInstalledKb = cases[i].qwFirmwareKb;
        const std::vector<MemoryFinding> findings = Findings(Modules({2048, 2048, 2048, 2048}), readings);
        const MemoryFinding* pFinding = FindFinding(findings, "usable.all");
        ASSERT_NE(pFinding, nullptr) << "case " << i;
        EXPECT_EQ(Figure(pFinding, "firmware_installed_mb"), static_cast<long long>(cases[i].qwFirmwareKb / 1024)) << "case " << i;
        EXPECT_EQ(Figure(pFinding, "firmware_difference_mb"), cases[i].nDifferenceMb) << "case " << i;
    }
}

// One module that cannot be sized makes the whole installed figure unknown, even beside a good
// one. Devices count only when their array handle names a system-memory array, so a handle that
// names nothing, a video array or the device itself leaves nothing installed.
TEST(CheckupUsableTest, LeftOutWithoutAnInstalledFigure) {
    // Size 0xFFFF means unknown, unlike 0, which is an empty socket.
    SmbiosStructure unknownSize = Dimm(0x21, 0x10, 0xFFFF);
    SmbiosStructure persistent = Dimm(0x21, 0x10, 2048);
    persistent.Byte(0x28, 4);  // NVDIMM-N
    SmbiosStructure otherArray = Dimm(0x21, 0x11, 2048);
    SmbiosStructure videoArray(16, 0x0F, 0x11);
    videoArray.Byte(0x05, 4).Word(0x0D, 1);
    const struct {
        const char* pszWhat;
        std::vector<std::uint8_t> table;
    } cases[] = {
        {"no records", Table({})},
        {"only empty sockets", Table({Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 0), Dimm(0x21, 0x10, 0)})},
        {"a module of unknown size", Table({Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 2048), unknownSize})},
        {"a record too short for Size", Table({Array(0x10, 2, 0x400000), Dimm(0x20, 0x10, 2048), Dimm(0x21, 0x10, 2048, 0x0C)})},
        {"only persistent memory", Table({Array(0x10, 1, 0x400000), persistent})},
        {"a device of a video-memory array", Table({videoArray, otherArray})},
        {"a device whose array handle names nothing", Table({Dimm(0x21, 0x99, 2048)})},
        {"a device whose array handle names a device", Table({Array(0x10, 1, 0x400000), Dimm(0x21, 0x21, 2048)})},
    };
    // A usable figure is supplied every time, so a missing finding can only come from the
    // installed side.
    for (const auto& c : cases)
        EXPECT_EQ(VerdictsOf(Findings(c.table, Usable(k8GbKb)), "usable."), std::vector<std::string>()) << c.pszWhat;
}

TEST(CheckupUsableTest, PersistentModulesAreLeftOutOfInstalled) {
    SmbiosStructure nvdimm = Dimm(0x21, 0x10, 4096);
    nvdimm.Byte(0x28, 4);
    // Keeps the DRAM technology byte, so only its non-volatile size makes it persistent. The whole
    // 4096 MB module is then left out.
    SmbiosStructure withNonVolatileSize = Dimm(0x22, 0x10, 4096);
    withNonVolatileSize.Dword(0x34, 0).Dword(0x38, 1);  // 4 GiB non-volatile
    // Usable matches the single 2048 MB DRAM module. If the two persistent ones were counted,
    // installed would be 10240 MB and the 8 GiB gap would rule out usable.all.
    const std::vector<MemoryFinding> findings =
        Findings(Table({Array(0x10, 3, 0x80000000, 3, 1ull << 40), Dimm(0x20, 0x10, 2048), nvdimm, withNonVolatileSize}),
                 Usable(2048 * 1024));
    EXPECT_EQ(Figure(FindFinding(findings, "usable.all"), "installed_mb"), 2048);
    const MemoryFinding* pPersistent = FindFinding(findings, "memory.persistent");
    // Both modules of 4096 MB, one recognised by technology and one by non-volatile size.
    EXPECT_EQ(Figure(pPersistent, "persistent_mb"), 8192);
    EXPECT_EQ(Figure(pPersistent, "modules"), 2);
}

}  // namespace
