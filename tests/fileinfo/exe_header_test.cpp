// exe_header_test.cpp - the executable headers decoded from bytes: every kind, cut and lying
// headers; and the version numbers of a FileVersion text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileinfo/exe_header.h"
#include "fileinfo/version_data.h"
#include "tests/fileinfo/exe_bytes.h"

// Runs two tables of cases, one through ReadExeHeaderFromMemory and one through
// ParseFileVersionText, without touching the disk. Each header row is decoded into a new
// ExeHeader, whose kind and flags are compared with the row; each text row is compared by its four
// parsed numbers. Rows share no state, and a failed expectation names its row and lets the others
// run.
TEST(ExeHeader, KindsAndFieldsFromBytes) {
    const std::string ne = DosHeader(0x40) + "NE" + std::string(30, '\0');
    const std::string le = DosHeader(0x40) + "LE" + std::string(30, '\0');
    const struct {
        const char* pszWhat;
        std::string bytes;
        // -1 is no executable or an unreachable new header, 0 DOS, 1 NE, 2 LE, 3 PE.
        int nKind;
        // Tells the two meanings of -1 apart: set for a negative offset, clear for plain text or
        // no bytes.
        bool bUnreachable;
        // The date fills bytes 8 to 11 of the PE header, so 12 bytes are needed: PeFile(11) falls
        // one short.
        bool bLinkDate;
        // The checksum fills bytes 88 to 91, so PeFile(91) has the date but lacks the checksum's
        // last byte.
        bool bCheckSum;
    } cases[] = {
        {"zero bytes", "", -1, false, false, false},
        {"MZ alone: no offset field, a DOS file", "MZ", 0, false, false, false},
        {"a text", "hello, world\r\n", -1, false, false, false},
        {"DOS program whose offset points at its own MZ", DosHeader(0, 200), 0, false, false, false},
        {"NE", ne, 1, false, false, false},
        {"LE", le, 2, false, false, false},
        {"negative offset", DosHeader(-4, 200), -1, true, false, false},
        {"offset 0x80000000, negative", DosHeader(static_cast<std::int32_t>(0x80000000u), 200), -1, true, false, false},
        {"offset 0xFFFFFFFF, negative", DosHeader(-1, 200), -1, true, false, false},
        // An offset at or past the end is reached: nothing is read there, a DOS file.
        {"offset 0x7FFFFFFF, past the end", DosHeader(0x7FFFFFFF, 200), 0, false, false, false},
        {"offset at the end", DosHeader(200, 200), 0, false, false, false},
        {"offset one past the end", DosHeader(201, 200), 0, false, false, false},
        {"offset at the last byte", DosHeader(199, 200), 0, false, false, false},
        {"PE at the file's last two bytes", DosHeader(198, 198) + "PE", 0, false, false, false},
        {"PE signature only", PeFile(4), 3, false, false, false},
        {"PE cut inside the link date", PeFile(11), 3, false, false, false},
        {"PE with the link date, cut before the checksum", PeFile(91), 3, false, true, false},
        {"whole PE header", PeFile(252), 3, false, true, true},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::string& bytes = cases[i].bytes;
        // An exact-size copy, so that a read past the end is a read past the allocation.
        std::vector<BYTE> exact(bytes.begin(), bytes.end());
        ExeHeader header;
        // For the row of zero bytes data() may be null, so the reader has to accept that with size
        // 0.
        EXPECT_EQ(ReadExeHeaderFromMemory(exact.data(), exact.size(), &header), cases[i].nKind) << cases[i].pszWhat;
        EXPECT_EQ(header.bNewHeaderUnreachable, cases[i].bUnreachable) << cases[i].pszWhat;
        EXPECT_EQ(header.bHasLinkDate, cases[i].bLinkDate) << cases[i].pszWhat;
        EXPECT_EQ(header.bHasCheckSum, cases[i].bCheckSum) << cases[i].pszWhat;
        if (header.bHasLinkDate) {
            EXPECT_EQ(header.dwLinkDate, 0x3A2B1C0Du) << cases[i].pszWhat;
        }
        if (header.bHasCheckSum) {
            EXPECT_EQ(header.dwCheckSum, 0x00012345u) << cases[i].pszWhat;
        }
    }
}

// A part that is no number reads 0 without stopping the later ones: " 3. 2.x.9" gives 3, 2, 0, 9.
// A fifth part is ignored, -1 wraps to 0xFFFFFFFF, and 99999999999 is held at 0x7FFFFFFF.
TEST(ParseFileVersionText, Cases) {
    const struct {
        const char* pszText;
        DWORD adwExpected[4];
    } cases[] = {
        {"5.1.2600.2180 (xpsp.080413-2111)", {5, 1, 2600, 2180}},
        {"4.00.950", {4, 0, 950, 0}},
        {"6.1", {6, 1, 0, 0}},
        {"7", {7, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {" 3. 2.x.9", {3, 2, 0, 9}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"-1.99999999999.0.0", {0xFFFFFFFF, 0x7FFFFFFF, 0, 0}},
        {"a.b.c.d", {0, 0, 0, 0}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const VersionNumbers numbers = ParseFileVersionText(cases[i].pszText);
        // Copied into vectors because comparing bare arrays would compare their addresses.
        EXPECT_EQ(std::vector<DWORD>(numbers.dw, numbers.dw + 4),
                  std::vector<DWORD>(cases[i].adwExpected, cases[i].adwExpected + 4))
            << "row " << i << ": " << cases[i].pszText;
    }
}
