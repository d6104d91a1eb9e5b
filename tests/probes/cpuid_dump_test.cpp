// cpuid_dump_test.cpp - reading CPUID dumps: both layouts and their variants, the first
// processor only, missing leaves, and bytes that are no dump.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "probes/cpuid_dump.h"

namespace {

CpuReadings Parse(const std::string& text, int* pnReadings) {
    CpuReadings r;
    std::memset(&r, 0x5A, sizeof r);
    *pnReadings = ParseCpuidDump(text.data(), text.size(), &r);
    return r;
}

void ExpectRegisters(const CpuidRegisters& regs, DWORD a, DWORD b, DWORD c, DWORD d, const std::string& where) {
    EXPECT_EQ(regs.dwEax, a) << where;
    EXPECT_EQ(regs.dwEbx, b) << where;
    EXPECT_EQ(regs.dwEcx, c) << where;
    EXPECT_EQ(regs.dwEdx, d) << where;
}

TEST(CpuidDumpTest, LeafOneInEveryLayout) {
    const char* const kLines[] = {
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF",
        "CPUID 00000001 00000673 00000002 00000000 0387FBFF",
        "CPUID\t00000001\t00000673\t00000002\t00000000\t0387FBFF",
        "  CPUID 00000001:\t00000673 - 00000002 - 00000000 - 0387fbff  \r",
        "cpuid 1: 673-2-0-387FBFF",
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "0x00000001 0x00:eax=0x00000673\tebx=0x00000002 ecx=0x00000000 edx=0x0387FBFF\r",
    };
    for (const char* pszLine : kLines) {
        int n = 0;
        const CpuReadings r = Parse(std::string("title line\n") + pszLine + "\ntrailer\n", &n);
        EXPECT_EQ(n, 1) << pszLine;
        ExpectRegisters(r.leaf1, 0x673, 2, 0, 0x0387FBFF, pszLine);
        ExpectRegisters(r.leaf0, 0, 0, 0, 0, std::string("missing leaf 0: ") + pszLine);
        EXPECT_TRUE(r.bAcToggles && r.bIdToggles) << pszLine;
    }
}

TEST(CpuidDumpTest, LinesThatAreNotReadings) {
    const char* const kLines[] = {
        "CPUID Manufacturer : AuthenticAMD",
        "CPUID CPU Name     : AMD Athlon(tm) Processor",
        "CPUID Revision     : 00000622h",
        "CPUID 00000001: 00000673-00000002-00000000",           // a line cut short
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFF-1", // one register too many
        "CPUID 00000001: 000000673-00000002-00000000-0387FBFF",  // nine digits
        "CPUID 00000001: 00000673-00000002-00000000-0387FBFFh",
        "MSR 0000001B: 0000-0000-FEE0-0100",
        "   0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000",
        "   0x00000001: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "   0x00000001 0x00: ebx=0x00000673 eax=0x00000002 ecx=0x00000000 edx=0x0387fbff",
        "CPUID00000001: 00000673-00000002-00000000-0387FBFF",
        "",
    };
    for (const char* pszLine : kLines) {
        int n = 0;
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
    EXPECT_EQ(n, 5);
    ExpectRegisters(r.extended[0], 0x80000004, 0, 0, 0, "0x80000000");
    ExpectRegisters(r.leaf0, 2, 0x756E6547, 0x6C65746E, 0x49656E69, "leaf 0");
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
    EXPECT_EQ(n, 2);
    ExpectRegisters(t.leaf1, 0x00800f12, 0x06100800, 0xfff83203, 0x178bfbfd, "cpuid -r leaf 1");
    ExpectRegisters(t.leaf2, 0, 0, 0, 0, "cpuid -r leaf 2 of CPU 1");
    const std::string twice =
        "CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
        "CPUID 00000000: 00000002-00000000-00000000-00000000\n"
        "CPUID 00000001: 00000F24-00010809-00000000-3FEBFBFF\n";
    const CpuReadings w = Parse(twice, &n);
    EXPECT_EQ(n, 1);
    ExpectRegisters(w.leaf1, 0, 0, 0, 0, "after the second leaf 0");
}

TEST(CpuidDumpTest, BytesThatAreNoDump) {
    int n = 0;
    CpuReadings r = Parse("", &n);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(r.bAcToggles || r.bIdToggles);
    ExpectRegisters(r.leaf0, 0, 0, 0, 0, "empty");
    EXPECT_EQ(ParseCpuidDump(nullptr, 0, &r), 0);

    // Noise of every byte value, NULs and line ends included, read to its end.
    std::mt19937 random(12345);
    std::string noise(4u << 20, '\0');
    for (char& ch : noise) ch = static_cast<char>(random() & 0xFF);
    Parse(noise, &n);
    EXPECT_EQ(n, 0);

    // One long line with no line end, and a reading after a NUL-filled stretch.
    std::string stretch(1u << 20, '\0');
    stretch += "\nCPUID 00000001: 00000673-00000002-00000000-0387FBFF";
    r = Parse(stretch, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(r.leaf1.dwEax, 0x673u);

    // A reading cut at the buffer's end is not read past it.
    const std::string line = "CPUID 00000001: 00000673-00000002-00000000-0387FBFF";
    std::vector<char> exact(line.begin(), line.end());
    for (size_t cut = 0; cut < exact.size(); ++cut) {
        std::vector<char> head(exact.begin(), exact.begin() + static_cast<long>(cut));
        const int nCut = ParseCpuidDump(head.data(), head.size(), &r);
        // Only a cut inside the last register still reads as one (with fewer digits).
        EXPECT_EQ(nCut, cut > line.size() - 8 ? 1 : 0) << "cut at " << cut;
    }
}

}  // namespace
