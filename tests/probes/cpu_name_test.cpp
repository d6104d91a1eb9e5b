// cpu_name_test.cpp - the processor naming on real CPUID dumps and on readings of the
// processors no machine here is, with a presented registry.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "probes/cpu_name.h"
#include "probes/cpuid_dump.h"
#include "tests/probes/cpu_test_readings.h"

namespace {

// A registry the test writes: override values by name and the processor name string.
struct PresentedRegistry {
    // Keyed by the exact value name that NameCpu asks for. The tests use the vendor text alone for
    // the maker, and vendor, family, model and optionally the descriptor, closed by N for the name
    // or A for the detail. One differing character or space makes the lookup a miss.
    std::map<std::string, std::string> overrides;
    // Kept apart from the text so that a test can present a string that exists but is empty, which
    // is a different case from no string at all.
    bool bHasProcessorName = false;
    std::string processorName;
    // Counts attempts, not hits, so a test can tell "nothing was looked up" from "nothing was
    // found".
    int nOverrideReads = 0;
};
// Global because the two functions in kPresented are plain function pointers with no context
// argument; this is how they reach what the running test has set up.
PresentedRegistry g_registry;

// On a miss *pText is left untouched and only the return value tells the caller.
bool PresentProcessorName(CString* pText) {
    if (!g_registry.bHasProcessorName) return false;
    *pText = g_registry.processorName.c_str();
    return true;
}

bool PresentOverride(const char* pszName, CString* pText) {
    // Counted before the lookup so that misses are included; the expected count of five in
    // NoOverridesWithoutCpuid depends on it.
    ++g_registry.nOverrideReads;
    // find, not operator[], which would insert an empty entry for each missed name and turn the
    // next lookup of it into a hit.
    const auto it = g_registry.overrides.find(pszName);
    if (it == g_registry.overrides.end()) return false;
    *pText = it->second.c_str();
    return true;
}

// Filled by position: the processor name reader first, the override reader second.
const CpuNameRegistry kPresented = {&PresentProcessorName, &PresentOverride};

class CpuNameTest : public ::testing::Test {
protected:
    // g_registry outlives each test, so without this reset an override or a read count left by one
    // test would change the names expected in the next.
    void SetUp() override { g_registry = PresentedRegistry(); }
};

// Holds bare pointers and owns nothing. The texts must outlive the comparison: string literals do,
// and brand48 in ReadingsOfEachBranch is declared ahead of the table that points into it.
struct Expected {
    const char* pszMaker;
    const char* pszName;
    const char* pszDetail;
};

// Calls NameCpu exactly once, so nOverrideReads grows by the lookups of one naming per call. The
// checks are EXPECT, not ASSERT: a wrong maker does not hide a wrong name or detail, and the
// caller's table runs on to its end. The label in where identifies the failing row.
void ExpectNames(const CpuReadings& readings, const Expected& expected, const std::string& where) {
    const CpuNameTexts texts = NameCpu(readings, kPresented);
    EXPECT_STREQ(texts.strMaker, expected.pszMaker) << where;
    EXPECT_STREQ(texts.strName, expected.pszName) << where;
    EXPECT_STREQ(texts.strDetail, expected.pszDetail) << where;
}

// Joined by literal concatenation, so QLN_SOURCE_DIR has to be a quoted string. The closing slash
// matters because file names are appended directly.
const char kSharedCpuidDir[] = QLN_SOURCE_DIR "/../shared/cpuid/";

// Runs in two passes: first the folder is compared with the table, so that a dump added without
// expected names fails the test, then each file is parsed into readings and named. The registry
// stays empty throughout, so the names come from the readings alone.
TEST_F(CpuNameTest, RealProcessorDumps) {
    struct Case {
        const char* pszFile;
        Expected expected;
    };
    // Texts are compared character for character: runs of spaces inside a brand string are
    // expected unchanged, and a cache detail begins with a space. A new dump in the folder needs
    // its row here.
    const Case cases[] = {
        {"GenuineIntel0000673_P3_Katmai_CPUID.txt",
         {"Intel(R)", "Pentium(R) III or Pentium(R) III Xeon(TM)", " 512KB L2 Cache"}},
        {"GenuineIntel0000F24_P4_Northwood_CPUID.txt", {"Intel(R)", "Pentium(R) 4", ""}},
        // Past the model table: the brand string, not "Pentium(R) III".
        {"GenuineIntel00006F6_Merom_CPUID.txt", {"Intel(R)", "Intel(R) Core(TM)2 CPU         T5600  @ 1.83GHz", ""}},
        {"AuthenticAMD0000622_K7_Pluto_CPUID.txt", {"Advanced Micro Devices", "AMD Athlon(TM)", ""}},
        {"AuthenticAMD00006A0_K7_Barton_CPUID.txt", {"Advanced Micro Devices", "AMD Athlon(tm) XP 3200+", ""}},
        {"AuthenticAMD0800F12_EPYC_cpuid-r.txt", {"Advanced Micro Devices", "AMD EPYC", ""}},
        {"CyrixInstead0000600_MII_CPUID.txt", {"Cyrix", "6x86MX/MII", ""}},
        {"CentaurHauls0000585_WinChipC6Plus_CPUID.txt", {"IDT", "WinChip 2", ""}},
        {"GenuineTMx860000543_Crusoe_CPUID.txt", {"Transmeta", "Transmeta(tm) Crusoe(tm) Processor TM5800", ""}},
        // Reading lines that end in comments; family 15 has no AMD row: the brand string.
        {"AuthenticAMD0100F63_K10_Regor_CPUID.txt", {"Advanced Micro Devices", "AMD Athlon(tm) II X2 280 Processor", ""}},
        // Family 6 is none of Centaur's rows: the brand string.
        {"CentaurHauls0000694_C5XL_Nehemiah_CPUID.txt", {"IDT", "VIA Nehemiah", ""}},
        // Many logical processors, comments; an extended model: the brand string.
        {"GenuineIntel0090672_AlderLake_01_BC_AVX512_CPUID.txt", {"Intel(R)", "12th Gen Intel(R) Core(TM) i9-12900K", ""}},
    };
    // The README stands for the whole folder: if it cannot be opened the test is skipped, not
    // failed, so a checkout without the shared dumps still passes.
    std::ifstream probe(std::string(kSharedCpuidDir) + "README.md");
    if (!probe) GTEST_SKIP() << "no shared CPUID dumps at " << kSharedCpuidDir;
    // Every dump of the folder is named here.
    std::set<std::string> unnamed;
    // If the folder cannot be opened the set stays empty, which the size check below reports.
    if (DIR* pDir = opendir(kSharedCpuidDir)) {
        while (const dirent* pEntry = readdir(pDir)) {
            const std::string name = pEntry->d_name;
            // The length test must come first: for a name shorter than four characters, size() - 4
            // would wrap round and compare would throw. It also drops the entries "." and "..".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) unnamed.insert(name);
        }
        closedir(pDir);
    }
    // Must stand before the erase loop, which shrinks the set. Without it a failed listing would
    // leave nothing unnamed and the completeness check would pass without having looked at
    // anything.
    EXPECT_GE(unnamed.size(), sizeof cases / sizeof cases[0]) << "the folder could not be listed";
    // Erasing a name that is not in the set does nothing; a row whose file is missing shows up
    // when the file is opened below.
    for (const Case& c : cases) unnamed.erase(c.pszFile);
    for (const std::string& name : unnamed) ADD_FAILURE() << name << " has no expected names here";
    for (const Case& c : cases) {
        std::ifstream file(std::string(kSharedCpuidDir) + c.pszFile, std::ios::binary);
        // ASSERT leaves the whole test, so after one unreadable or unparsable dump the rows behind
        // it are not tried.
        ASSERT_TRUE(file) << c.pszFile;
        // The extra parentheses round the first iterator keep this from being read as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Declared inside the loop so that no leaf of the previous dump can remain in the readings
        // of this one.
        CpuReadings readings;
        ASSERT_GT(ParseCpuidDump(bytes.data(), bytes.size(), &readings), 0) << c.pszFile;
        ExpectNames(readings, c.expected, c.pszFile);
    }
}

TEST_F(CpuNameTest, ReadingsOfEachBranch) {
    // A brand string that fills all 48 bytes, with no NUL of its own.
    const std::string brand48 = "AMD Athlon(tm) MP Processor 1800+ (48 bytes) ok!";
    // The brand string is three extended leaves of 16 bytes, 48 in all. A text of any other length
    // would no longer exercise the case without a terminator, so the test stops here if someone
    // edits it.
    ASSERT_EQ(brand48.size(), 48u);
    const char kCoreI7[] = "Intel(R) Core(TM) i7 CPU         920  @ 2.67GHz";
    struct Case {
        const char* pszWhat;
        CpuReadings readings;
        Expected expected;
    };
    // The two toggle flags decide these cases: neither toggling gives i80386, only AC toggling
    // gives i80486. no486 carries a vendor and a signature on purpose, to show that they are
    // ignored when the ID flag is fixed.
    CpuReadings no386 = Processor("", 0);
    no386.bAcToggles = no386.bIdToggles = false;
    CpuReadings no486 = Processor("GenuineIntel", 0x480);
    no486.bIdToggles = false;
    // The signature packs stepping, model, family and type in hexadecimal digits from the right:
    // 0x1619 is type 1, family 6, model 1, stepping 9, and the 1 leading 0x106A5 is the extended
    // model. Many rows come in pairs either side of a limit: brand index 8 at 0xF12 and 0xF13, K6
    // steppings 3 and 4, highest extended leaf 0x80000003 and 0x80000004. Keep both halves of a
    // pair when changing a row. Processors without a matching row are expected as vendor text,
    // family, model and step.
    const Case cases[] = {
        {"Pentium Pro 0x619, D 0x43", Processor("GenuineIntel", 0x619, 0x43),
         {"Intel(R)", "Pentium(R) Pro", "166/180/200 (Step 7/9) 512KB L2 Cache"}},
        {"Pentium Pro 0x616", Processor("GenuineIntel", 0x616, 0x42),
         {"Intel(R)", "Pentium(R) Pro", "180/200 (Step 6 ) 256KB L2 Cache"}},
        {"Pentium Pro of type 1", Processor("GenuineIntel", 0x1619, 0x00), {"Intel(R)", "Pentium(R) Pro", ""}},
        {"Pentium III 0x683, D 0x82", Processor("GenuineIntel", 0x683, 0x82),
         {"Intel(R)", "Pentium(R) III or Pentium(R) III Xeon(TM)", " 256KB L2 Cache"}},
        {"model 8, D 0x81", Processor("GenuineIntel", 0x683, 0x81), {"Intel(R)", "Celeron(R)", " 128KB L2 Cache"}},
        {"model 8, D 0x40", Processor("GenuineIntel", 0x686, 0x40),
         {"Intel(R)", "Pentium(R) III Based Celeron(R)", " No L2 Cache"}},
        {"model 8, unknown D", Processor("GenuineIntel", 0x686, 0x2C),
         {"Intel(R)", "Celeron(R), Pentium(R) III or Pentium(R) III Xeon(TM)", ""}},
        {"model 7, unknown D", Processor("GenuineIntel", 0x672, 0x00),
         {"Intel(R)", "Pentium(R) III or Pentium(R) III Based CPU", ""}},
        {"model 5, D 0x44", Processor("GenuineIntel", 0x652, 0x44),
         {"Intel(R)", "Pentium(R) II Xeon(TM)", " 1MB L2 Cache"}},
        {"model 6, unknown D", Processor("GenuineIntel", 0x660, 0x00), {"Intel(R)", "Pentium(R) II Based CPU", ""}},
        {"model 3", Processor("GenuineIntel", 0x634, 0x45), {"Intel(R)", "Pentium(R) II", " 2MB L2 Cache"}},
        {"model 11, D 0x85", Processor("GenuineIntel", 0x6B1, 0x85), {"Intel(R)", "Pentium(R) III", " 2MB L2 Cache"}},
        // Model 13 without a brand string keeps the table's catch-all row.
        {"model 13, no brand string", Processor("GenuineIntel", 0x6D8, 0x00, 0, 0x80000003, "Ignored"),
         {"Intel(R)", "Pentium(R) III or Pentium(R) III Based CPU", ""}},
        {"extended model 1, brand string", Processor("GenuineIntel", 0x106A5, 0x00, 0, 0x80000008, kCoreI7),
         {"Intel(R)", kCoreI7, ""}},
        {"extended model 1, no extended leaves", Processor("GenuineIntel", 0x106A5, 0x43),
         {"Intel(R)", "Pentium(R) III Xeon(TM)", " 512KB L2 Cache"}},
        {"Pentium 4 0xF24, brand index 14", Processor("GenuineIntel", 0xF24, 0, 14),
         {"Mobile Intel(R)", "Pentium(R) 4 -M", ""}},
        {"Pentium 4 0xF12, brand index 14", Processor("GenuineIntel", 0xF12, 0, 14), {"Intel(R)", "Xeon(TM)", ""}},
        {"brand index 3 on 0x6B1", Processor("GenuineIntel", 0x6B1, 0, 3), {"Intel(R)", "Celeron(R)", ""}},
        {"brand index 3 on 0x6B4", Processor("GenuineIntel", 0x6B4, 0, 3), {"Intel(R)", "Pentium(R) III Xeon(TM)", ""}},
        {"brand index 6", Processor("GenuineIntel", 0x6B4, 0, 6), {"Mobile Intel(R)", "Pentium(R) III -M", ""}},
        {"brand index 8 below 0xF13", Processor("GenuineIntel", 0xF12, 0, 8), {"Intel(R)", "Pentium(R) 4", ""}},
        {"brand index 8 at 0xF13", Processor("GenuineIntel", 0xF13, 0, 8), {"Intel(R)", "Genuine processor", ""}},
        {"brand index 11 at 0xF13", Processor("GenuineIntel", 0xF13, 0, 11), {"Intel(R)", "Xeon(TM)", ""}},
        {"brand index 11 below 0xF13", Processor("GenuineIntel", 0xF0A, 0, 11),
         {"Intel(R)", "Xeon(TM) Processor MP", ""}},
        {"brand index 15", Processor("GenuineIntel", 0xF27, 0, 15), {"Mobile Intel(R)", "Celeron(R)", ""}},
        {"brand index 22", Processor("GenuineIntel", 0x695, 0, 22), {"Intel(R)", "Pentium(R) M", ""}},
        {"brand index 5 is not listed", Processor("GenuineIntel", 0xF27, 0, 5), {"Intel(R)", "Pentium(R) 4", ""}},
        {"Intel family 7", Processor("GenuineIntel", 0x710), {"Intel(R)", "GenuineIntel Family 7 Model 1 Step 0", ""}},
        {"486 DX2 writeback", Processor("GenuineIntel", 0x470), {"Intel(R)", "DX2(TM)", "Writeback Enhanced"}},
        {"486 DX", Processor("GenuineIntel", 0x400), {"Intel(R)", "486(TM)DX", "25/33"}},
        {"486 model 6", Processor("GenuineIntel", 0x460), {"Intel(R)", "GenuineIntel Family 4 Model 6 Step 0", ""}},
        {"Pentium 60/66", Processor("GenuineIntel", 0x517), {"Intel(R)", "Pentium(R)/Pentium(R) OverDrive(R)", "60/66"}},
        {"Pentium step B", Processor("GenuineIntel", 0x52B), {"Intel(R)", "Pentium(R)", "(Step B)"}},
        {"Pentium of type 2, step 3", Processor("GenuineIntel", 0x2523), {"Intel(R)", "Pentium(R)", ""}},
        {"Pentium type 2 model 1", Processor("GenuineIntel", 0x2511), {"Intel(R)", "Pentium(R)", ""}},
        {"Pentium model 7 step 0", Processor("GenuineIntel", 0x570), {"Intel(R)", "Pentium(R)", "(Step 0)"}},
        {"OverDrive for 486", Processor("GenuineIntel", 0x1531),
         {"Intel(R)", "Pentium(R) OverDrive(R) Processor for Intel(R) 486(TM) Based System", ""}},
        {"Pentium MMX step 3", Processor("GenuineIntel", 0x543),
         {"Intel(R)", "Pentium(R) Processor with MMX(TM)", "Model 4 (Step 3)"}},
        {"Pentium MMX step 1", Processor("GenuineIntel", 0x541),
         {"Intel(R)", "Pentium(R) Processor with MMX(TM)", "Model 4"}},
        {"Pentium MMX model 8", Processor("GenuineIntel", 0x581),
         {"Intel(R)", "Pentium(R) Processor with MMX(TM)", "Model 8"}},
        {"AMD family 6 model 6, brand string", Processor("AuthenticAMD", 0x662, 0, 0, 0x80000004, brand48.c_str()),
         {"Advanced Micro Devices", brand48.c_str(), ""}},
        {"AMD family 6 model 6, highest extended leaf 0x80000003",
         Processor("AuthenticAMD", 0x662, 0, 0, 0x80000003, brand48.c_str()),
         {"Advanced Micro Devices", "AuthenticAMD Family 6 Model 6 Step 2", ""}},
        {"K6-2+ stepping 0", Processor("AuthenticAMD", 0x5D0), {"Advanced Micro Devices", "AMD-K6(TM)-III+", ""}},
        {"K6-2+ stepping 3", Processor("AuthenticAMD", 0x5D3), {"Advanced Micro Devices", "AMD-K6(TM)-III+", ""}},
        {"K6-2+ stepping 4", Processor("AuthenticAMD", 0x5D4), {"Advanced Micro Devices", "AMD-K6(TM)-2+", ""}},
        {"K6-2+ stepping 7", Processor("AuthenticAMD", 0x5D7), {"Advanced Micro Devices", "AMD-K6(TM)-2+", ""}},
        {"K6-2+ stepping 8", Processor("AuthenticAMD", 0x5D8),
         {"Advanced Micro Devices", "AMD-K6(TM)-2+/AMD-K6(TM)-III+", ""}},
        {"K6", Processor("AuthenticAMD", 0x562), {"Advanced Micro Devices", "AMD-K6(TM)", "(Model6)"}},
        {"Duron", Processor("AuthenticAMD", 0x631), {"Advanced Micro Devices", "AMD Duron(TM)", ""}},
        {"Am5x86", Processor("AuthenticAMD", 0x4F4), {"Advanced Micro Devices", "Am5x86(R)", "Write back"}},
        {"Am486DX4", Processor("AuthenticAMD", 0x494), {"Advanced Micro Devices", "Am(R)486DX4", "Write back"}},
        {"Cyrix III", Processor("CyrixInstead", 0x552), {"VIA", "Cyrix III", ""}},
        {"Cyrix 5x86", Processor("CyrixInstead", 0x490), {"Cyrix", "5x86", ""}},
        {"Cyrix family 5 model 3", Processor("CyrixInstead", 0x530), {"Cyrix", "CyrixInstead Family 5 Model 3 Step 0", ""}},
        {"Cyrix family 15 with brand string", Processor("CyrixInstead", 0xF00, 0, 0, 0x80000004, "Cyrix brand"),
         {"Cyrix", "Cyrix brand", ""}},
        {"NexGen", Processor("NexGenDriven", 0x520), {"NextGen", "Nx586", ""}},
        {"UMC", Processor("UMC UMC UMC ", 0x410), {"UMC", "U486/U5", ""}},
        {"WinChip C6", Processor("CentaurHauls", 0x541), {"IDT", "WinChip C6", ""}},
        {"WinChip C3", Processor("CentaurHauls", 0x590), {"IDT", "WinChip C3", ""}},
        {"Centaur family 6 without extended leaves", Processor("CentaurHauls", 0x678),
         {"IDT", "CentaurHauls Family 6 Model 7 Step 8", ""}},
        {"Centaur family 6 with brand string", Processor("CentaurHauls", 0x678, 0, 0, 0x80000004, "VIA Samuel 2"),
         {"IDT", "VIA Samuel 2", ""}},
        {"Rise mP6", Processor("RiseRiseRise", 0x520), {"Rise(TM)", "mP6(TM)", ""}},
        {"Rise model 8", Processor("RiseRiseRise", 0x580), {"Rise(TM)", "RiseRiseRise Family 5 Model 8 Step 0", ""}},
        // No guard for Transmeta: the brand string stands even below 0x80000004.
        {"GenuineTMx86", Processor("GenuineTMx86", 0x543, 0, 0, 0, "TM brand"), {"Transmeta", "TM brand", ""}},
        {"GenuineTMx86 without brand string", Processor("GenuineTMx86", 0x543), {"Transmeta", "", ""}},
        {"unknown vendor", Processor("SiS SiS SiS ", 0x540), {"SiS SiS SiS ", "SiS SiS SiS  Family 5 Model 4 Step 0", ""}},
        {"family 3 fallback", Processor("GenuineIntel", 0x000), {"GenuineIntel", "GenuineIntel Family 3 Model 0 Step 0", ""}},
        {"no CPUID, AC fixed", no386, {"Intel(R)", "i80386", "(or Compatible)"}},
        {"no CPUID, ID fixed", no486, {"Intel(R)", "i80486", "(or Compatible)"}},
    };
    for (const Case& c : cases) ExpectNames(c.readings, c.expected, c.pszWhat);
}

TEST_F(CpuNameTest, TransmetaCpuInTheExtendedLeaf) {
    // A Crusoe that names itself "TransmetaCPU" at leaf 0 spells the same text at 0x80000000,
    // in the vendor's register order (EBX, EDX, ECX).
    CpuReadings r = Processor("TransmetaCPU", 0x543, 0, 0, 0, "Crusoe brand");
    // Sets the whole leaf, its highest-leaf value included. The next assignment swaps the last two
    // registers and nothing else, so the two accepted spellings differ only in order.
    r.extended[0] = CpuidRegisters{0x80000006, 0x6E617254, 0x55504361, 0x74656D73};
    ExpectNames(r, {"Transmeta", "Crusoe brand", ""}, "vendor order");
    // The same text in register order EBX, ECX, EDX is taken too.
    r.extended[0] = CpuidRegisters{0x80000006, 0x6E617254, 0x74656D73, 0x55504361};
    ExpectNames(r, {"Transmeta", "Crusoe brand", ""}, "register order");
    // Only the lowest byte of the last register changes, 0x61 to 0x62. That is enough to lose the
    // maker, and the name falls back to vendor, family, model and step although the readings still
    // hold a brand string.
    r.extended[0] = CpuidRegisters{0x80000006, 0x6E617254, 0x74656D73, 0x55504362};
    ExpectNames(r, {"TransmetaCPU", "TransmetaCPU Family 5 Model 4 Step 3", ""}, "one byte off");
}

// The overrides pile up from step to step and are never cleared, so each expectation also covers
// the entries set before it. Maker, name and detail are replaced independently: in the first step
// only the name changes, while the maker and the cache text still come from the tables.
TEST_F(CpuNameTest, OverridesInTheOrderTriedLaterWins) {
    // Signature 0x683 is family 6, model 8, and the descriptor is 0x82, hence "6 8 82" in the
    // value names below.
    const CpuReadings p3 = Processor("GenuineIntel", 0x683, 0x82);
    g_registry.overrides["GenuineIntel 6 8 82 N"] = "with descriptor";
    ExpectNames(p3, {"Intel(R)", "with descriptor", " 256KB L2 Cache"}, "one name value");
    // This shorter name is tried after the one with the descriptor, so its text replaces the more
    // specific one.
    g_registry.overrides["GenuineIntel 6 8 N"] = "without descriptor";
    g_registry.overrides["GenuineIntel 6 8 82 A"] = "detail with descriptor";
    g_registry.overrides["GenuineIntel"] = "Maker";
    ExpectNames(p3, {"Maker", "without descriptor", "detail with descriptor"}, "both name values");
    g_registry.overrides["GenuineIntel 6 8 A"] = "detail without descriptor";
    ExpectNames(p3, {"Maker", "without descriptor", "detail without descriptor"}, "both detail values");
    // Upper-case hexadecimal without leading zeros.
    g_registry.overrides["GenuineIntel F 2 N"] = "P4 name";
    g_registry.overrides["GenuineIntel F 2 7B A"] = "P4 detail";
    // 0xF24 gives family F and model 2, with the stepping left out of the value name. "Maker" is
    // still expected because the vendor entry set earlier applies to every family.
    ExpectNames(Processor("GenuineIntel", 0xF24, 0x7B, 9), {"Maker", "P4 name", "P4 detail"}, "family 15");
}

TEST_F(CpuNameTest, NoOverridesWithoutCpuid) {
    CpuReadings r = Processor("", 0);
    r.bIdToggles = false;
    // Both entries are there to be found if a lookup were made; the count of 0 below shows that
    // none was even tried.
    g_registry.overrides[""] = "empty name";
    g_registry.overrides["GenuineIntel"] = "Maker";
    ExpectNames(r, {"Intel(R)", "i80486", "(or Compatible)"}, "no CPUID");
    EXPECT_EQ(g_registry.nOverrideReads, 0);
    ExpectNames(Processor("GenuineIntel", 0x683), {"Maker", "Celeron(R), Pentium(R) III or Pentium(R) III Xeon(TM)", ""},
                "five values tried with CPUID");
    // One maker, two name and two detail values make five. Only the maker is found here; the four
    // misses count as well. The earlier call added nothing, so the total belongs to this call
    // alone.
    EXPECT_EQ(g_registry.nOverrideReads, 5);
}

TEST_F(CpuNameTest, EmptyMakerTakesTheProcessorNameStringThenUnknown) {
    // A processor whose leaf 0 reads zeros has an empty vendor text, so no maker.
    CpuReadings r = Processor("", 0x543);
    // The name starts with a space because the fallback text puts the vendor, here blank, in front
    // of " Family".
    ExpectNames(r, {"Unknown", " Family 5 Model 4 Step 3", ""}, "no processor name");
    g_registry.bHasProcessorName = true;
    g_registry.processorName = "Some Processor 1.0GHz";
    // The registry string fills the maker only; the name keeps its fallback text.
    ExpectNames(r, {"Some Processor 1.0GHz", " Family 5 Model 4 Step 3", ""}, "processor name");
    // bHasProcessorName stays true, so the read succeeds with an empty text, which has to end in
    // "Unknown" just as a failed read does.
    g_registry.processorName = "";
    ExpectNames(r, {"Unknown", " Family 5 Model 4 Step 3", ""}, "empty processor name");
    // A known vendor's maker is never replaced by the processor name.
    g_registry.processorName = "Some Processor 1.0GHz";
    ExpectNames(Processor("NexGenDriven", 0x520), {"NextGen", "Nx586", ""}, "maker known");
}

TEST(CpuL2CacheTextTest, EveryDescriptor) {
    // Indexed by the low four bits of the descriptor. The leading space is part of each text.
    const char* const kTexts[6] = {" No L2 Cache",   " 128KB L2 Cache", " 256KB L2 Cache",
                                   " 512KB L2 Cache", " 1MB L2 Cache",   " 2MB L2 Cache"};
    // An int counter, since a BYTE would wrap from 255 to 0 and the loop would never end.
    for (int d = 0; d < 256; ++d) {
        const char* pszExpected = "";
        // The two ranges share their texts: 0x43 and 0x83 both give index 3, 512KB. The range test
        // also keeps the index within 0 to 5; the other 244 descriptors must give an empty text.
        if ((d >= 0x40 && d <= 0x45) || (d >= 0x80 && d <= 0x85)) pszExpected = kTexts[d & 0x0F];
        EXPECT_STREQ(GetL2CacheText(static_cast<BYTE>(d)), pszExpected) << "descriptor " << d;
    }
}

}  // namespace
