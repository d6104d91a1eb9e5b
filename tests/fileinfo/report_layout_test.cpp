// report_layout_test.cpp - cutting texts to a width, label-and-value entries, centred lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fileinfo/text/report_layout.h"
#include "fileinfo/text/text_fields.h"
#include "framework/mbcs.h"
#include "tests/fileinfo/guarded_buffer.h"

// Checks how texts are cut to a byte width, laid out under a label and centred in a buffer. Most
// tests walk a table of inputs and expected lines, turning the framework's arrays into plain
// string vectors so that whole results compare at once. FormatLabelLines is also run on random
// texts against a slower model in this file, which shares SplitByWidth, ReplaceString and
// AnsiCharLength with the tests. A change to the layout rules therefore has to be made in both the
// tables and the model.
#define HYO "\x95\x5c"  // 表: its trailing byte is a backslash

namespace {

typedef std::vector<std::string> Lines;

Lines LinesOf(const CStringArray& array) {
    Lines lines;
    for (int i = 0; i < array.GetSize(); ++i) lines.push_back(array.GetAt(i).GetString());
    return lines;
}

}  // namespace

// A piece holds at most one byte less than the width: width 4 cuts "0123456789" into "012", "345",
// "678" and "9".
TEST(SplitByWidth, Cases) {
    const struct {
        const char* pszText;
        int nWidth;
        Lines expected;
    } cases[] = {
        {"0123456789", 4, {"012", "345", "678", "9"}},
        {"", 4, {}},
        {"ab" HYO "c", 4, {"ab", HYO "c"}},     // the character is not cut: it begins the next piece
        {"abcde", 1, {"ab", "cd", "e"}},        // widths below 3 count as 3
        {HYO HYO, 0, {HYO, HYO}},
        {"ab\x95", 3, {"ab", "\x95"}},          // a lone lead byte at the end
        {" a ", 10, {" a "}},                   // pieces are not trimmed
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CStringArray pieces;
        // No expected list contains this entry, so each row also proves that the array is emptied,
        // even the row whose text is empty and gives no pieces.
        pieces.Add("old");
        EXPECT_EQ(SplitByWidth(pieces, cases[i].pszText, cases[i].nWidth), static_cast<int>(cases[i].expected.size()))
            << "row " << i;
        EXPECT_EQ(LinesOf(pieces), cases[i].expected) << "row " << i;
    }
}

TEST(SplitByWidth, StringListIsEmptiedFirst) {
    CStringList pieces;
    pieces.AddTail("old");
    EXPECT_EQ(SplitByWidth(pieces, "abcd", 3), 2);
    ASSERT_EQ(pieces.GetCount(), 2);
    EXPECT_STREQ(pieces.GetHead(), "ab");
    EXPECT_STREQ(pieces.GetTail(), "cd");
}

TEST(SplitByWidth, NoTextIsLostAtAnyWidth) {
    // The literal is closed before "efg" because a hex escape takes every hex digit that follows,
    // and e and f are hex digits.
    const std::string text = "a" HYO "bc" HYO HYO "d\x83\x5c" "efg";
    for (int nWidth = -2; nWidth <= 12; ++nWidth) {
        CStringArray pieces;
        SplitByWidth(pieces, text.c_str(), nWidth);
        std::string joined;
        for (int i = 0; i < pieces.GetSize(); ++i) {
            // An empty piece would leave the joined text unchanged, so the comparison after the
            // loop could not notice it.
            EXPECT_FALSE(pieces.GetAt(i).IsEmpty()) << "width " << nWidth;
            EXPECT_LE(pieces.GetAt(i).GetLength(), nWidth < 3 ? 2 : nWidth - 1) << "width " << nWidth;
            joined += pieces.GetAt(i).GetString();
        }
        EXPECT_EQ(joined, text) << "width " << nWidth;
    }
}

// With a label, each segment has room for the width less the indent less 3. Width 14 and "Name"
// leave 14 - 4 - 3 = 7 bytes, so fifteen letters fall into 7, 7 and 1. Later lines repeat the
// label's length in blanks, which keeps the colons in one column.
TEST(FormatLabelLines, Cases) {
    const struct {
        const char* pszValue;
        const char* pszLabel;
        int nWidth;
        int bEscape;
        Lines expected;
    } cases[] = {
        {"", "Label", 80, 0, {"Label"}},
        {"abcdefghij", "", 8, 0, {"abcde", "fghij"}},                  // bare segments
        {"abcdefghijklmno", "Name", 14, 0, {"Name: abcdefg", "    : hijklmn", "    : o"}},
        {"x", "ABCDEFGHIJ", 8, 0, {"ABCDEFG", "HIJ: x"}},              // the label is split first
        {"ab\\ncd", "L", 20, 1, {"L: ab ", " :  cd"}},                 // an escaped line break
        {"ab\\ncd", "L", 20, 0, {"L: ab\\ncd"}},
        {"a\\\\b", "L", 20, 1, {"L: a\\b"}},
        {"a\r\nb", "L", 20, 0, {"L: a\\nb"}},                         // shown as backslash and n
        {"a\r\nb", "L", 20, 1, {"L: a ", " :  b"}},
        {HYO "n", "L", 20, 1, {"L: " HYO "n"}},                        // 表's trailing byte escapes nothing
        {"ab" HYO "c", "", 6, 0, {"ab", HYO "c"}},                     // a segment ends before a character
        {HYO "a", "L", 5, 0, {"L: " HYO, " : a"}},                     // room of one: the character alone
        {"xy", "LLLLLLLLL", 10, 0, {"LLLLLLLLL: x", "         : y"}},  // no room: one character each
        {"", "", 10, 0, {""}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        CStringArray lines;
        FormatLabelLines(lines, cases[i].pszValue, cases[i].pszLabel, cases[i].nWidth, cases[i].bEscape);
        EXPECT_EQ(LinesOf(lines), cases[i].expected) << "row " << i;
    }
}

TEST(FormatLabelLines, AppendsAfterWhatTheListHolds) {
    CStringArray lines;
    lines.Add("kept");
    FormatLabelLines(lines, "v", "L", 80, 0);
    EXPECT_EQ(LinesOf(lines), (Lines{"kept", "L: v"}));
}

// The label of 70 bytes is shorter than the width of 72, so it is not split, yet only 60 of its
// bytes count as indent. The first line therefore runs past the width, to 70 + 2 + 9 = 81 bytes.
TEST(FormatLabelLines, IndentStopsAtSixtyBlanks) {
    const std::string label(70, 'L');
    CStringArray lines;
    FormatLabelLines(lines, "abcdefghij", label.c_str(), 72, 0);
    // Segments of 72 - 60 - 3 = 9 bytes.
    EXPECT_EQ(LinesOf(lines), (Lines{label + ": abcdefghi", std::string(60, ' ') + ": j"}));
}

// The room is 10 - 9 - 3 = -2, yet every line must take one character or the layout would make no
// progress. That gives exactly 5000 lines.
TEST(FormatLabelLines, LongValueWithoutRoomEnds) {
    const std::string value(5000, 'v');
    CStringArray lines;
    FormatLabelLines(lines, value.c_str(), "LLLLLLLLL", 10, 1);
    ASSERT_EQ(lines.GetSize(), 5000);
    EXPECT_STREQ(lines.GetAt(4999), "         : v");
}

namespace {

// The entry laid out a character at a time, each segment gathered byte by byte and joined to
// its head afterwards: the layout as it was first written.
Lines LaidOutCharByChar(const char* pszValue, const char* pszLabel, int nWidth, int bEscape) {
    CStringArray out;
    CString strLabel(pszLabel);
    // A label as long as the width or longer is split first. All pieces but the last become lines
    // of their own, and the last one heads the value.
    if (strLabel.GetLength() >= nWidth) {
        CStringArray pieces;
        const int nPieces = SplitByWidth(pieces, strLabel, nWidth);
        for (int i = 0; i + 1 < nPieces; ++i) out.Add(pieces.GetAt(i));
        // There are no pieces when the label is empty and the width is zero or negative, since a
        // length of 0 still passes the test above.
        strLabel = nPieces > 0 ? pieces.GetAt(nPieces - 1) : CString();
    }
    const int nIndent = strLabel.GetLength() < 60 ? strLabel.GetLength() : 60;
    const CString strIndent(' ', nIndent);
    // This comes before the scan, so a line end in the value meets the same rule as a typed
    // backslash and n: a break with bEscape, two visible characters without it.
    const CString strValue = ReplaceString(pszValue, "\r\n", "\\n");
    const char* v = strValue;
    const int nLength = strValue.GetLength();
    // The wider type keeps the subtraction from overflowing for extreme widths. The result may be
    // zero or negative.
    const long long nRoom = static_cast<long long>(nWidth) - nIndent - 3;
    std::vector<std::string> segments;
    std::string current;
    const auto put = [&](const char* pch, int n) {
        // The segment is closed before a character that would overflow it. An empty segment takes
        // its character whatever the room, so a double-byte character still goes in whole when the
        // room is 1.
        if (!current.empty() && static_cast<long long>(current.size()) + n > nRoom) {
            segments.push_back(current);
            current.clear();
        }
        current.append(pch, static_cast<size_t>(n));
    };
    for (int i = 0; i < nLength;) {
        // Reading one byte ahead stays within the text, because at the last character it meets the
        // terminating zero.
        if (bEscape && v[i] == '\\' && v[i + 1] == 'n') {
            // A break leaves a blank on both sides. The first blank also obeys the room: with room
            // 2, "ab\ncd" becomes "ab", " ", " c" and "d".
            put(" ", 1);
            segments.push_back(current);
            current.clear();
            put(" ", 1);
            i += 2;
        } else if (bEscape && v[i] == '\\' && v[i + 1] == '\\') {
            put("\\", 1);
            // Both backslashes are consumed, so the second cannot begin an escape with an n behind
            // it.
            i += 2;
        } else {
            // Stepping by whole characters keeps a trailing byte of 0x5C from being examined as a
            // backslash in the branches above.
            const int n = AnsiCharLength(v + i, nLength - i);
            put(v + i, n);
            i += n;
        }
    }
    // Added even when empty, so that an empty value still yields one line: the label alone, or an
    // empty line without a label.
    segments.push_back(current);
    Lines lines = LinesOf(out);
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string head = (i == 0 ? strLabel : strIndent).GetString();
        lines.push_back(head.empty() ? segments[i] : segments[i].empty() ? head : head + ": " + segments[i]);
    }
    return lines;
}

}  // namespace

TEST(FormatLabelLines, SegmentsInRunsGiveWhatCharacterByCharacterGave) {
    // The lone lead byte "\x83" can pair with the first byte of whichever piece follows it, so
    // characters also form across piece borders. The draws below use 14, the number of entries,
    // and must change with this list.
    static const char* const kPieces[] = {"a", "bc", " ", "\\", "\\n", "\\\\", "\r\n", "\r", "\n", HYO, "\x83",
                                          "\x82\xA0", "value", "\x83\\"};
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(5150);
    for (int n = 0; n < 20000; ++n) {
        std::string value, label;
        for (int i = static_cast<int>(random() % 16); i > 0; --i) value += kPieces[random() % 14];
        for (int i = static_cast<int>(random() % 6); i > 0; --i) label += kPieces[random() % 14];
        // Widths run from -2 to 21, which covers split labels, negative room and ordinary lines.
        const int nWidth = static_cast<int>(random() % 24) - 2;
        const int bEscape = static_cast<int>(random() % 2);
        CStringArray lines;
        FormatLabelLines(lines, value.c_str(), label.c_str(), nWidth, bEscape);
        EXPECT_EQ(LinesOf(lines), LaidOutCharByChar(value.c_str(), label.c_str(), nWidth, bEscape))
            << "value \"" << value << "\" label \"" << label << "\" width " << nWidth << " escape " << bEscape;
        if (HasFailure()) break;
    }
    CStringArray lines;
    FormatLabelLines(lines, nullptr, nullptr, 10, 1);
    EXPECT_EQ(LinesOf(lines), LaidOutCharByChar(nullptr, nullptr, 10, 1));
}

// The blanks expected match half of what is left of 79 columns: (79 - 9) / 2 = 35 for nine
// characters and 79 / 2 = 39 for none. Texts of 79 bytes or more get no blanks. For "abc" the 38
// blanks alone overfill a buffer of 10, so 9 blanks and the zero remain.
TEST(CenterText, Cases) {
    const std::string nine = "123456789";
    const std::string long79(79, 'x');
    const std::string long100(100, 'x');
    const struct {
        std::string text;
        int nSize;
        std::string expected;
    } cases[] = {
        {nine, 100, std::string(35, ' ') + nine},
        {long79, 100, long79},
        {long100, 200, long100},
        {"abc", 10, std::string(9, ' ')},  // cut to the buffer
        {"", 100, std::string(39, ' ')},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        GuardedBuffer buffer(cases[i].nSize);
        EXPECT_EQ(CenterText(cases[i].text.c_str(), buffer.Data(), buffer.Size()), static_cast<int>(cases[i].expected.size()))
            << "row " << i;
        EXPECT_EQ(std::string(buffer.Text()), cases[i].expected) << "row " << i;
        EXPECT_TRUE(buffer.GuardsIntact()) << "row " << i;
    }
    GuardedBuffer none(0);
    EXPECT_EQ(CenterText("abc", none.Data(), 0), 0);
    EXPECT_TRUE(none.Untouched());
}
