// hex_dump_test.cpp - dump layout, the size limits and the figure of an incomplete dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileinfo/text/hex_dump.h"
#include "tests/fileinfo/guarded_buffer.h"

namespace {

const char kHeader[] = "ADDR : 00 01 02 03 04 05 06 07 : 08 09 0A 0B 0C 0D 0E 0F : 0123456789ABCDEF";
const unsigned char kTwentyBytes[] = "ABCDEFGHIJKLMNOP\x00\x7f ~";

std::string Head(const std::string& prefix, const std::string& end) {
    return prefix + kHeader + end + prefix + std::string(75, '-') + end;
}

}  // namespace

TEST(HexDump, TwentyBytesGiveTwoDataLines) {
    const struct {
        const char* pszPrefix;
        int bCrLf;
        const char* pszEnd;
    } cases[] = {{"", 0, "\n"}, {"# ", 1, "\r\n"}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::string prefix = cases[i].pszPrefix;
        const std::string end = cases[i].pszEnd;
        const std::string expected =
            Head(prefix, end) +
            prefix + "0000 : 41 42 43 44 45 46 47 48 : 49 4A 4B 4C 4D 4E 4F 50 : ABCDEFGHIJKLMNOP" + end +
            prefix + "0010 : 00 7F 20 7E " + std::string(12, ' ') + ": " + std::string(24, ' ') + ": .. ~" + end;
        GuardedBuffer buffer(1000);
        EXPECT_EQ(HexDump(buffer.Data(), buffer.Size(), kTwentyBytes, 20, cases[i].bCrLf, cases[i].pszPrefix), 0)
            << "row " << i;
        EXPECT_EQ(std::string(buffer.Text()), expected) << "row " << i;
    }
}

TEST(HexDump, BufferOfTwoLinesWritesNothing) {
    const int L = 2 + 75 + 2;  // prefix, body, "\r\n"
    GuardedBuffer buffer(2 * L);
    EXPECT_EQ(HexDump(buffer.Data(), buffer.Size(), kTwentyBytes, 20, 1, "> "), (20 / 16 + 1) * L + 4);
    EXPECT_TRUE(buffer.Untouched());

    // Below three lines no data line fits either.
    GuardedBuffer almost(3 * L - 1);
    EXPECT_NE(HexDump(almost.Data(), almost.Size(), kTwentyBytes, 20, 1, "> "), 0);
    EXPECT_TRUE(almost.Untouched());

    EXPECT_NE(HexDump(nullptr, 1000, kTwentyBytes, 20, 1, "> "), 0);
}

TEST(HexDump, ShowsOnlyTheLinesThatFitAndSaysSo) {
    const int L = 75 + 1;
    GuardedBuffer buffer(3 * L);
    // One data line fits: 16 of the 20 bytes are shown.
    EXPECT_EQ(HexDump(buffer.Data(), buffer.Size(), kTwentyBytes, 20, 0, ""), (20 / 16 + 1) * L + 4 + 2 * L - 16);
    const std::string full = Head("", "\n") + "0000 : 41 42 43 44 45 46 47 48 : 49 4A 4B 4C 4D 4E 4F 50 : ABCDEFGHIJKLMNOP\n";
    // The text is exactly as long as the buffer: its last byte makes room for the zero.
    EXPECT_EQ(buffer.Bytes(), full.substr(0, full.size() - 1) + '\0');
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST(HexDump, NoDataGivesHeaderAndRule) {
    GuardedBuffer buffer(400);
    EXPECT_EQ(HexDump(buffer.Data(), buffer.Size(), nullptr, 20, 0, ""), 0);
    EXPECT_EQ(std::string(buffer.Text()), Head("", "\n"));
    EXPECT_EQ(HexDump(buffer.Data(), buffer.Size(), kTwentyBytes, -1, 0, ""), 0);
}

TEST(HexDump, FiveDigitAddressesNeverOverflowTheBuffer) {
    // Lines from 0x10000 on are one byte longer than L: three of them would overrun a buffer
    // sized for the formula's line count, so the last is left out and the result says so.
    const int L = 76;
    const int nLines = 0x10000 / 16 + 3;
    std::vector<unsigned char> data(static_cast<size_t>(nLines) * 16, 'x');
    GuardedBuffer buffer((nLines + 2) * L + 1);
    const int nResult = HexDump(buffer.Data(), buffer.Size(), data.data(), static_cast<int>(data.size()), 0, "");
    EXPECT_NE(nResult, 0);
    const std::string text = buffer.Text();
    EXPECT_EQ(text.size(), static_cast<size_t>((nLines + 1) * L + 2));
    EXPECT_EQ(text.substr(text.size() - 77), "10010 : 78 78 78 78 78 78 78 78 : 78 78 78 78 78 78 78 78 : xxxxxxxxxxxxxxxx\n");
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST(HexDump, LastFiveDigitLineNeedsRoomForTheTerminatingZero) {
    // Two lines of five-digit addresses after 0x1000 lines of four: a buffer of exactly the
    // whole text's length has no room for the zero, so the last line is left out and the
    // result says so; one byte more holds all of it.
    const int L = 76;
    const int nLines = 0x10000 / 16 + 2;
    const int nWhole = (0x10000 / 16 + 2) * L + 2 * (L + 1);
    std::vector<unsigned char> data(static_cast<size_t>(nLines) * 16, 'x');
    const struct {
        int nSize;
        bool bComplete;
        int nTextLength;
    } cases[] = {
        {nWhole, false, nWhole - (L + 1)},
        {nWhole + 1, true, nWhole},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(cases[i].nSize);
        const int nResult = HexDump(buffer.Data(), buffer.Size(), data.data(), static_cast<int>(data.size()), 0, "");
        EXPECT_EQ(nResult == 0, cases[i].bComplete) << "case " << i << ": result " << nResult;
        const std::string text = buffer.Text();
        EXPECT_EQ(text.size(), static_cast<size_t>(cases[i].nTextLength)) << "case " << i;
        EXPECT_EQ(text.back(), '\n') << "case " << i << ": every line shown is whole";
        EXPECT_TRUE(buffer.GuardsIntact()) << "case " << i;
    }
}
