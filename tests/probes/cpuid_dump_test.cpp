// cpuid_dump_test.cpp - reading CPUID dumps: both layouts and their variants, comments after
// the registers, the first processor only, missing leaves, and bytes that are no dump.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "probes/cpuid_dump.h"

namespace {

// Feeds text to ParseCpuidDump and checks the records and the count of readings that come back.
// Parse is the way in for nearly every test: it hands over the bytes with their length and returns
// the filled record. The tests go from single lines, accepted and refused, to dumps of several
// processors, then to dumps compared with and without comments, and end with input that is no dump
// or is cut short. ExpectRegisters checks one leaf, SameReadings two whole records.
CpuReadings Parse(const std::string& text, int* pnReadings) {
    CpuReadings r;
    // The record starts full of 0x5A bytes, so a leaf the parser fails to clear shows up as
    // 0x5A5A5A5A instead of passing for a missing leaf.
    std::memset(&r, 0x5A, sizeof r);
    *pnReadings = ParseCpuidDump(text.data(), text.size(), &r);
    return r;
}

// Takes the registers in the order a dump prints them: EAX, EBX, ECX, EDX. The text in where names
// the case when a check fails inside a loop.
void ExpectRegisters(const CpuidRegisters& regs, DWORD a, DWORD b, DWORD c, DWORD d, const std::string& where) {
    EXPECT_EQ(regs.dwEax, a) << where;
    EXPECT_EQ(regs.dwEbx, b) << where;
    EXPECT_EQ(regs.dwEcx, c) << where;
    EXPECT_EQ(regs.dwEdx, d) << where;
}

// Each line is another spelling of the same reading, so one set of expected registers serves them
// all. Differences in separators, letter case, leading zeros, line ends and trailing comments must
// not change the result.
TEST(CpuidDumpTest, LeafOneInEveryLayout) {
    const char* const kLines[] = {
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF",
        "CPUID 00000001 00000673 00000002 00000000 0387FBFF",
        "CPUID\t00000001\t00000673\t00000002\t00000000\t0387FBFF",
        "  CPUID 00000001:\t00000673 - 00000002 - 00000000 - 0387fbff  \r",
        "cpuid 1: 673-2-0-387FBFF",
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "0x00000001 0x00:eax=0x00000673\tebx=0x00000002 ecx=0x00000000 edx=0x0387FBFF\r",
        // A comment after the last register: blanks, then any text.
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF [GenuineIntel]",
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF [SL 00] [L1D: 48 KB]\r",
        "CPUID 00000001 : 00000673 00000002 00000000 0387FBFF\tstepping 3 - Katmai",
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF  -1",
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff  # leaf 1",
    };
    for (const char* pszLine : kLines) {
        int n = 0;
        // Lines that are no reading stand before and after, so the parser has to pass over them to
        // find the one that counts.
        const CpuReadings r = Parse(std::string("title line\n") + pszLine + "\ntrailer\n", &n);
        EXPECT_EQ(n, 1) << pszLine;
        ExpectRegisters(r.leaf1, 0x673, 2, 0, 0x0387FBFF, pszLine);
        // A leaf the dump does not hold must read as zeros.
        ExpectRegisters(r.leaf0, 0, 0, 0, 0, std::string("missing leaf 0: ") + pszLine);
        // One reading is enough to mark the processor as having CPUID; with no reading both flags
        // stay false, as the test of bytes that are no dump checks.
        EXPECT_TRUE(r.bAcToggles && r.bIdToggles) << pszLine;
    }
}

// Many of these differ from an accepted line by one detail, such as a missing subleaf, swapped
// registers or a ninth digit. Loosening the parser for one layout is likely to show here.
TEST(CpuidDumpTest, LinesThatAreNotReadings) {
    const char* const kLines[] = {
        "CPUID Manufacturer : AuthenticAMD",
        "CPUID CPU Name     : AMD Athlon(tm) Processor",
        "CPUID Revision     : 00000622h",
        "CPUID 00000001: 00000673-00000002-00000000",           // a line cut short
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF-1", // one register too many
        "CPUID 00000001: 000000673-00000002-00000000-0387FBFF",  // nine digits
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFFh",
        // A register that runs on into letters is no register, a comment after it or not.
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFFx [comment]",
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF[GenuineIntel]",  // no blank before it
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbffx note",
        "MSR 0000001B: 0000-0000-FEE0-0100",
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000",
        "   0x00000001: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "   0x00000001 0x00: ebx=0x00000673 eax=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "CPUID00000001: 00000673-00000002-00000000-0387FBFF",
        "",
    };
    for (const char* pszLine : kLines) {
        int n = 0;
        // The line stands alone, so a count above zero can only come from it.
        Parse(std::string(pszLine) + "\n", &n);
        EXPECT_EQ(n, 0) << pszLine;
    }
}

TEST(CpuidDumpTest, FirstProcessorOnlyAndFirstReadingOfALeaf) {
    const std::string dump =
        "------[ Logical CPU #0 ]------\n"
        "CPUID 80000000: 80000004-00000000-00000000-00000000\n"  // out of order
        "CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
        "CPUID 00000001: 00000F24-00010809-00000000-3FEBFBFF\n"
        "CPUID 00000004: 04000121-01C0003F-0000003F-00000001\n"
        "CPUID 00000004: 04000122-01C0003F-0000003F-00000001\n"
        "CPUID 00000001: 11111111-11111111-11111111-11111111\n"  // a repeat does not count
        "------[ Logical CPU #1 ]------\n"
        "CPUID 00000002: 22222222-22222222-22222222-22222222\n";
    int n = 0;
    const CpuReadings r = Parse(dump, &n);
    // Six lines precede the second heading and five count. Both leaf 4 lines are among them, while
    // the repeated leaf 1 is not, so the count is not the number of different leaves.
    EXPECT_EQ(n, 5);
    // The extended leaf came before leaf 0 and is still kept, so the order of the lines does not
    // matter within a processor.
    ExpectRegisters(r.extended[0], 0x80000004, 0, 0, 0, "0x80000000");
    ExpectRegisters(r.leaf0, 2, 0x756E6547, 0x6C65746E, 0x49656E69, "leaf 0");
    // The first reading of leaf 1 stays; the later line of ones does not overwrite it.
    ExpectRegisters(r.leaf1, 0xF24, 0x10809, 0, 0x3FEBFBFF, "leaf 1");
    ExpectRegisters(r.leaf2, 0, 0, 0, 0, "leaf 2 of the second processor");

    // cpuid -r: "CPU n:" heads each processor; a second leaf 0 also ends the first.
    const std::string tool =
        "CPU 0:\n"
        "   0x00000000 0x00: eax=0x0000000d ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n"
        "   0x00000001 0x00: eax=0x00800f12 ebx=0x06100800 ecx=0xfff83203 edx=0x178bfbfd\n"
        "CPU 1:\n"
        "   0x00000002 0x00: eax=0x22222222 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n";
    const CpuReadings t = Parse(tool, &n);
    // Leaves 0 and 1 count. Leaf 2 stands under the next heading and is left out, which its zeros
    // confirm.
    EXPECT_EQ(n, 2);
    ExpectRegisters(t.leaf1, 0x00800f12, 0x06100800, 0xfff83203, 0x178bfbfd, "cpuid -r leaf 1");
    ExpectRegisters(t.leaf2, 0, 0, 0, 0, "cpuid -r leaf 2 of CPU 1");
    const std::string twice =
        "CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
        "CPUID 00000000: 00000002-00000000-00000000-00000000\n"
        "CPUID 00000001: 00000F24-00010809-00000000-3FEBFBFF\n";
    const CpuReadings w = Parse(twice, &n);
    // The second leaf 0 ends the first processor even without a heading, so neither it nor the
    // leaf 1 after it is counted.
    EXPECT_EQ(n, 1);
    ExpectRegisters(w.leaf1, 0, 0, 0, 0, "after the second leaf 0");
}

// Compares eight leaves register by register, then the two flags. Every leaf listed must be one
// that LeafOf finds, since its result is dereferenced at once.
bool SameReadings(const CpuReadings& a, const CpuReadings& b) {
    const DWORD kLeaves[] = {0, 1, 2, 0x80000000, 0x80000001, 0x80000002, 0x80000003, 0x80000004};
    for (DWORD dwLeaf : kLeaves) {
        const CpuidRegisters& x = *LeafOf(a, dwLeaf);
        const CpuidRegisters& y = *LeafOf(b, dwLeaf);
        if (x.dwEax != y.dwEax || x.dwEbx != y.dwEbx || x.dwEcx != y.dwEcx || x.dwEdx != y.dwEdx) return false;
    }
    return a.bAcToggles == b.bAcToggles && a.bIdToggles == b.bIdToggles;
}

// The dump with every comment of a reading line cut away ("CPUID" lines end at " ["), and
// the same with a comment put behind every line.
std::string WithoutComments(const std::string& dump) {
    std::istringstream lines(dump);
    std::string out, line;
    while (std::getline(lines, line)) {
        const size_t nStart = line.find_first_not_of(" \t");
        // With no " [" in the line, find returns npos and substr keeps the whole line. Where there
        // is one, a carriage return at the end goes with the comment. Lines of the "0x" layout are
        // left as they are.
        if (nStart != std::string::npos && line.compare(nStart, 5, "CPUID") == 0) line = line.substr(0, line.find(" ["));
        out += line + "\n";
    }
    return out;
}

std::string WithComments(const std::string& dump) {
    std::istringstream lines(dump);
    std::string out, line;
    for (int i = 0; std::getline(lines, line); ++i) {
        // The carriage return must go first, or it would stand in the middle of the line, before
        // the comment.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Even lines get a blank and a bracket, odd ones a tab and "#", so both ways of setting
        // off a comment are tried. Headings get one as well: "CPU 1:" in kToolDump becomes "CPU
        // 1:" with "# note 3]" and must still end the first processor.
        out += line + (i % 2 == 0 ? " [note " : "\t# note ") + std::to_string(i) + "]\r\n";
    }
    return out;
}

// Five readings count here; the second leaf 0 ends the processor, so the last two lines must not.
const char kDump[] =
    "CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
    "CPUID 00000001: 00000673-00000002-00000000-0387FBFF\n"
    "CPUID 00000002: 03020101-00000000-00000000-0C040843\n"
    "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
    "CPUID 80000002: 20202020-20202020-20202020-6E492020\n"
    "CPUID 00000000: 00000002-00000000-00000000-00000000\n"
    "CPUID 00000001: 11111111-11111111-11111111-11111111\n";
// The other layout, where a heading ends the first processor after two readings.
const char kToolDump[] =
    "CPU 0:\n"
    "   0x00000000 0x00: eax=0x0000000d ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n"
    "   0x00000001 0x00: eax=0x00800f12 ebx=0x06100800 ecx=0xfff83203 edx=0x178bfbfd\n"
    "CPU 1:\n"
    "   0x00000002 0x00: eax=0x22222222 ebx=0x00000000 ecx=0x00000000 edx=0x00000000\n";

TEST(CpuidDumpTest, CommentsAfterTheRegistersChangeNothing) {
    std::vector<std::string> dumps = {kDump, kToolDump};
    const std::string folder = QLN_SOURCE_DIR "/../shared/cpuid/";
    const char* const kSharedDumps[] = {
        "AuthenticAMD0100F63_K10_Regor_CPUID.txt",            // bracketed comments
        "CentaurHauls0000694_C5XL_Nehemiah_CPUID.txt",        // blanks for the colon and dashes
        "GenuineIntel0090672_AlderLake_01_BC_AVX512_CPUID.txt",  // comments, many processors
        "GenuineIntel0000673_P3_Katmai_CPUID.txt",
        "AuthenticAMD0800F12_EPYC_cpuid-r.txt",
    };
    for (const char* pszFile : kSharedDumps) {
        // Binary mode keeps the files' own line ends. A file that cannot be opened is passed over,
        // so the two dumps above are the least the test runs on.
        std::ifstream file(folder + pszFile, std::ios::binary);
        if (file) dumps.emplace_back((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    for (size_t i = 0; i < dumps.size(); ++i) {
        int nPlain = 0, nCommented = 0, nAsIs = 0;
        const CpuReadings plain = Parse(WithoutComments(dumps[i]), &nPlain);
        const CpuReadings commented = Parse(WithComments(WithoutComments(dumps[i])), &nCommented);
        const CpuReadings asIs = Parse(dumps[i], &nAsIs);
        // Without a lower bound, dumps that gave no reading at all would compare equal and pass.
        EXPECT_GE(nPlain, 2) << "dump " << i;
        EXPECT_EQ(nCommented, nPlain) << "dump " << i;
        EXPECT_EQ(nAsIs, nPlain) << "dump " << i;
        EXPECT_TRUE(SameReadings(commented, plain)) << "dump " << i;
        EXPECT_TRUE(SameReadings(asIs, plain)) << "dump " << i;
    }
}

TEST(CpuidDumpTest, BytesThatAreNoDump) {
    int n = 0;
    CpuReadings r = Parse("", &n);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(r.bAcToggles || r.bIdToggles);
    ExpectRegisters(r.leaf0, 0, 0, 0, 0, "empty");
    // A null pointer is accepted together with a length of zero.
    EXPECT_EQ(ParseCpuidDump(nullptr, 0, &r), 0);

    // Noise of every byte value, NULs and line ends included, read to its end.
    std::mt19937 random(12345);
    // Four MiB from a fixed seed, so each run reads the same bytes and the expected count of zero
    // can be repeated.
    std::string noise(4u << 20, '\0');
    for (char& ch : noise) ch = static_cast<char>(random() & 0xFF);
    Parse(noise, &n);
    EXPECT_EQ(n, 0);

    // One long line with no line end, and a reading after a NUL-filled stretch.
    std::string stretch(1u << 20, '\0');
    // The reading has no line end after it: the end of the buffer must close the line just as
    // well.
    stretch += "\nCPUID 00000001: 00000673-00000002-00000000-0387FBFF";
    r = Parse(stretch, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(r.leaf1.dwEax, 0x673u);

    // A reading cut at the buffer's end is not read past it.
    const std::string line = "CPUID 00000001: 00000673-00000002-00000000-0387FBFF";
    // A vector holds the characters without the NUL that follows a std::string's text, so nothing
    // after the last digit stops a parser that ignores the length.
    std::vector<char> exact(line.begin(), line.end());
    for (size_t cut = 0; cut < exact.size(); ++cut) {
        std::vector<char> head(exact.begin(), exact.begin() + static_cast<long>(cut));
        const int nCut = ParseCpuidDump(head.data(), head.size(), &r);
        // Only a cut inside the last register still reads as one (with fewer digits).
        EXPECT_EQ(nCut, cut > line.size() - 8 ? 1 : 0) << "cut at " << cut;
    }
}

}  // namespace
