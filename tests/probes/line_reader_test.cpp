// line_reader_test.cpp - line reading over reads of any size: line ends split across reads,
// lines cut to their kept length, the last line without a line end, and inputs that never
// end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probes/line_reader.h"

namespace {

// Hands out the bytes of a text at most nChunk at a time.
struct Source {
    std::string bytes;
    size_t nAt;
    DWORD nChunk;
};

DWORD ReadSource(void* pContext, char* pBuffer, DWORD nCount) {
    Source* p = static_cast<Source*>(pContext);
    DWORD n = nCount < p->nChunk ? nCount : p->nChunk;
    if (n > p->bytes.size() - p->nAt) n = static_cast<DWORD>(p->bytes.size() - p->nAt);
    p->bytes.copy(pBuffer, n, p->nAt);
    p->nAt += n;
    return n;
}

std::vector<std::string> Lines(const std::string& bytes, DWORD nChunk, int nMaxLength) {
    Source source = {bytes, 0, nChunk};
    CLineReader reader(&ReadSource, &source);
    std::vector<std::string> lines;
    CString line;
    while (reader.ReadLine(&line, nMaxLength)) lines.push_back(std::string(line.GetString(), line.GetLength()));
    EXPECT_FALSE(reader.ReadLine(&line, nMaxLength)) << "the end stays the end";
    return lines;
}

TEST(LineReaderTest, LinesOverReadsOfEverySize) {
    const std::string longLine(5000, 'x');
    const std::string text = "one\r\ntwo\n\n\r\nthree\rfour\n" + longLine + "\r\n" + std::string(9000, 'y') + "\nlast";
    const std::vector<std::string> expected = {"one", "two", "", "", "three\rfour", std::string(1023, 'x'),
                                               std::string(1023, 'y'), "last"};
    for (DWORD nChunk : {1u, 2u, 3u, 7u, 1023u, 4096u, 100000u})
        EXPECT_EQ(Lines(text, nChunk, 1023), expected) << "reads of " << nChunk;
}

TEST(LineReaderTest, EndsAndLengths) {
    EXPECT_TRUE(Lines("", 4096, 10).empty());
    EXPECT_EQ(Lines("\n", 4096, 10), std::vector<std::string>{""});
    EXPECT_EQ(Lines("a\r", 4096, 10), std::vector<std::string>{"a"});
    // A CR LF pair right after the kept length belongs to the line end; a CR kept in full
    // length stays when more of the line was passed over.
    EXPECT_EQ(Lines("abc\r\n", 4096, 4), std::vector<std::string>{"abc"});
    EXPECT_EQ(Lines("abc\rd\n", 4096, 4), std::vector<std::string>{"abc\r"});
    EXPECT_EQ(Lines(std::string("a\0b\n", 4), 4096, 10), std::vector<std::string>{std::string("a\0b", 3)});
    EXPECT_EQ(Lines("abcdef\nxy", 4096, 0), (std::vector<std::string>{"", ""}));
}

// An input that never ends: its bytes over and over, counting what it delivers.
struct EndlessSource {
    std::string bytes;
    size_t nAt;
    unsigned long long nDelivered;
};

DWORD ReadEndless(void* pContext, char* pBuffer, DWORD nCount) {
    EndlessSource* p = static_cast<EndlessSource*>(pContext);
    for (DWORD i = 0; i < nCount; ++i) pBuffer[i] = p->bytes[p->nAt++ % p->bytes.size()];
    p->nDelivered += nCount;
    return nCount;
}

TEST(LineReaderTest, InputsThatNeverEnd) {
    // One line that never ends, of NULs or of text: what was kept of it is the last line, once
    // 64 KiB of it have been passed over.
    for (const char* pszByte : {"x", "\r", ""}) {
        EndlessSource source = {std::string(pszByte, 1), 0, 0};
        CLineReader reader(&ReadEndless, &source);
        CString line;
        ASSERT_TRUE(reader.ReadLine(&line, 1023));
        EXPECT_EQ(std::string(line.GetString(), line.GetLength()), std::string(1023, source.bytes[0]));
        EXPECT_FALSE(reader.ReadLine(&line, 1023));
        EXPECT_LE(source.nDelivered, 1023u + kLinePassOverLimit + 4096u);
    }
    // Short lines without end: the input ends after the read limit, as a file cut there.
    EndlessSource lines = {"ab\r\n", 0, 0};
    CLineReader reader(&ReadEndless, &lines);
    CString line;
    unsigned long long nLines = 0;
    while (reader.ReadLine(&line, 1023)) ++nLines;
    EXPECT_EQ(lines.nDelivered, kLineReaderReadLimit);
    EXPECT_EQ(nLines, kLineReaderReadLimit / 4);
}

TEST(LineReaderTest, BoundsOnWhatIsPassedOverAndRead) {
    // Up to 64 KiB of a line past the kept bytes are passed over; one byte more ends the input.
    const std::string kept(10, 'k');
    EXPECT_EQ(Lines(kept + std::string(kLinePassOverLimit, 'p') + "\nnext\n", 4096, 10),
              (std::vector<std::string>{kept, "next"}));
    EXPECT_EQ(Lines(kept + std::string(kLinePassOverLimit + 1, 'p') + "\nnext\n", 4096, 10),
              std::vector<std::string>{kept});
    // A given read limit cuts the input where a shorter file would end.
    for (DWORD nChunk : {1u, 3u, 4096u}) {
        Source source = {"abc\r\ndefghijkl\nmore\n", 0, nChunk};
        CLineReader reader(&ReadSource, &source, 11);
        std::vector<std::string> lines;
        CString line;
        while (reader.ReadLine(&line, 1023)) lines.push_back(std::string(line.GetString(), line.GetLength()));
        EXPECT_EQ(lines, (std::vector<std::string>{"abc", "defghi"})) << "reads of " << nChunk;
        EXPECT_EQ(source.nAt, 11u) << "reads of " << nChunk;
    }
}

}  // namespace
