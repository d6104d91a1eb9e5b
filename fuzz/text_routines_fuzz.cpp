// text_routines_fuzz.cpp - the text routines of fileinfo/ and the CString scanners, with
// fuzzed texts, caller buffers of fuzzed sizes between guard zones, and fuzzed widths.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileinfo/text/byte_block.h"
#include "fileinfo/driver_paths.h"
#include "fileinfo/text/hex_text.h"
#include "fileinfo/text/phrase_tokens.h"
#include "fileinfo/text/report_layout.h"
#include "fileinfo/text/text_buffer.h"
#include "fileinfo/text/text_fields.h"
#include "fileinfo/text/text_search.h"
#include "framework/collections.h"
#include "framework/mbcs.h"
#include "framework/string.h"
#include "framework/text_chars.h"
#include "fuzz/fuzz_support.h"

namespace {

// Bounds only the first text, the one worked on; the second and third, mostly patterns, separators
// or short values, get at most 64 bytes.
const size_t kMaxText = 2048;

// The callback given to SearchModeCandidates: it hands each entry back unchanged, so the
// candidates do not depend on the machine's environment.
CString Unexpanded(const char* pszEntry) { return CString(pszEntry); }

// The commas of a text that stand as characters of their own (not a trailing byte).
size_t SeparatorCommas(const char* psz) {
    size_t n = 0;
    // Steps by whole characters, so a comma byte inside a two-byte character is passed over with
    // its lead byte. A length of zero or less ends the walk. "a,b,,c" counts 3.
    for (int nChar; (nChar = AnsiCharLength(psz)) > 0; psz += nChar)
        if (nChar == 1 && *psz == ',') ++n;
    return n;
}

// A routine that reports having filled the buffer must have terminated it within the size.
void CheckFilled(int nResult, GuardedBuffer& buffer) {
    // A result of zero or less claims no filled buffer, so nothing is asked of the contents then.
    if (nResult > 0) FUZZ_CHECK(buffer.HoldsTerminator());
}

}  // namespace

// Each run drives one group of routines, chosen by the first number drawn, with the same three
// texts, buffer and numbers prepared for all of them. The order of the draws is the input format:
// changing it gives saved inputs another meaning. Where a result is not checked, the call still
// has to keep within the guarded blocks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    FuzzedDataProvider input(pData, nSize);
    // Cases 0 to 13 have their own numbers; 14 and 15 both reach the CString scanners in the
    // default case.
    const int nRoutine = input.ConsumeIntegralInRange<int>(0, 15);
    const int nBufferSize = input.ConsumeIntegralInRange<int>(-2, 600);
    const int nWidth = input.ConsumeIntegralInRange<int>(-4, 200);
    const int nIndex = input.ConsumeIntegralInRange<int>(-2, 40);
    // These take their bytes from the front of the input, the numbers above from its end. What the
    // three texts leave over is used by case 11 and the default case.
    GuardedText a(input.ConsumeRandomLengthString(kMaxText));
    GuardedText b(input.ConsumeRandomLengthString(64));
    GuardedText c(input.ConsumeRandomLengthString(64));
    GuardedBuffer buffer(nBufferSize);
    const int nSizeGiven = nBufferSize;  // the size the routine is told, also 0 and below

    switch (nRoutine) {
        case 0:
            CheckFilled(ReplaceStringBuf(a.Get(), b.Get(), c.Get(), buffer.Data(), nSizeGiven), buffer);
            ReplaceString(a.Get(), b.Get(), c.Get());
            break;
        case 1:
            GetSepField(a.Get(), b.Get(), nIndex, buffer.Data(), nSizeGiven);
            break;
        case 2:
            GetQuotedSepField(a.Get(), b.Get(), c.Get(), nIndex, buffer.Data(), nSizeGiven);
            break;
        case 3:
            GetQuotedString(a.Get(), nIndex, buffer.Data(), nSizeGiven);
            break;
        case 4: {
            const int n = FindLastBackslash(a.Get());
            // -1 means no backslash; otherwise the index must lie inside the text, so an empty
            // text allows only -1.
            FUZZ_CHECK(n >= -1 && n < a.Length());
            CheckFilled(EscapeXmlText(a.Get(), buffer.Data(), nSizeGiven), buffer);
            break;
        }
        case 5: {
            const int n = HexToBytes(a.Get(), reinterpret_cast<BYTE*>(buffer.Data()), nSizeGiven);
            // The size may be negative, so the bound is raised to 0: told -2, the routine may
            // return -1 or 0 but no positive count.
            FUZZ_CHECK(n == -1 || n <= (nSizeGiven > 0 ? nSizeGiven : 0));
            HexToByte(b.Get());
            HexToWord(b.Get());
            HexToDword(b.Get());
            TextToLong(c.Get());
            DecimalTextToLong(a.Get());
            // HexToLittleEndian is given no size, so its target is exactly four bytes and a fifth
            // would land in the guard zone.
            GuardedBuffer four(4);
            HexToLittleEndian(b.Get(), reinterpret_cast<BYTE*>(four.Data()));
            break;
        }
        case 6: {
            CStringArray lines;
            FormatLabelLines(lines, a.Get(), b.Get(), nWidth, nIndex & 1);
            break;
        }
        case 7: {
            CStringArray pieces;
            const int n = SplitByWidth(pieces, a.Get(), nWidth);
            FUZZ_CHECK(n == pieces.GetSize());
            CStringList list;
            // The list overload must cut the same text into as many pieces as the array overload.
            FUZZ_CHECK(SplitByWidth(list, a.Get(), nWidth) == n);
            break;
        }
        case 8: {
            const int n = CenterText(a.Get(), buffer.Data(), nSizeGiven);
            // A nonzero length must leave room for the terminator: size 10 allows at most 9, and a
            // size of 0 or below allows only 0.
            FUZZ_CHECK(n >= 0 && (n == 0 || n < nSizeGiven));
            break;
        }
        case 9:
            CopyToBuffer(a.Get(), buffer.Data(), nSizeGiven);
            CopyToBuffer(a.Get(), a.Length(), buffer.Data(), nSizeGiven);
            break;
        case 10: {
            const int nLength = a.Length();
            // Clamps the start into the text, both ends included: for length 5, -2 becomes 0 and
            // 40 becomes 5.
            const int nStart = nIndex < 0 ? 0 : (nIndex > nLength ? nLength : nIndex);
            const int n = FindText(a.Get(), nLength, nStart, b.Get(), b.Length());
            // A hit must lie whole between the start and the end: with length 10 and a pattern of
            // 3, no index above 7 passes.
            FUZZ_CHECK(n == -1 || (n >= nStart && n + b.Length() <= nLength));
            break;
        }
        case 11: {
            // A block of the remaining bytes, NULs and all, in a guarded block of its size.
            const std::vector<std::uint8_t> block = input.ConsumeRemainingBytes<std::uint8_t>();
            GuardedBuffer guarded(static_cast<int>(block.size()));
            if (!block.empty()) std::memcpy(guarded.Data(), block.data(), block.size());
            const char* p = GetNthStringInBlock(guarded.Data(), nIndex, guarded.Size());
            // The string must begin inside the block; for an empty block only null can pass.
            FUZZ_CHECK(p == nullptr || (p >= guarded.Data() && p < guarded.Data() + guarded.Size()));
            const int nPattern = b.Length();
            // The number of places where the pattern still fits: 10 bytes and a pattern of 3 give
            // 8 starts, 0 to 7. A pattern longer than the block gives zero or less, and the search
            // is skipped.
            const int nStarts = guarded.Size() - nPattern + 1;
            if (nPattern > 0 && nStarts > 0) FindBytes(guarded.Data(), b.Get(), nStarts, nPattern);
            break;
        }
        case 12: {
            const CString encoded = EncodePhraseTokens(a.Get());
            DecodePhraseTokens(encoded);
            // The raw text is decoded as well, since it can hold token sequences that the encoder
            // would not produce.
            DecodePhraseTokens(a.Get());
            break;
        }
        case 13: {
            // A driver list: one entry per separator comma and one more, each trimmed and
            // whole; then the candidate paths of each entry in both modes.
            const std::vector<CString> entries = SplitDriverList(a.Get());
            // Empty entries count too: "a,,b" must give 3 entries and an empty text 1.
            FUZZ_CHECK(entries.size() == SeparatorCommas(a.Get()) + 1);
            for (const CString& entry : entries) {
                FUZZ_CHECK(SeparatorCommas(entry) == 0);
                const int n = entry.GetLength();
                // An empty entry has no first or last character to look at. The casts keep bytes
                // from 80h up from reaching IsWhite as negative numbers.
                if (n > 0) FUZZ_CHECK(!IsWhite(static_cast<unsigned char>(entry[0])) &&
                                      !IsWhite(static_cast<unsigned char>(entry[n - 1])));
                bool bStar = false;
                CString strName;
                DeviceListCandidates(entry, b.Get(), &bStar, &strName);
                SearchModeCandidates(entry, b.Get(), &Unexpanded);
            }
            break;
        }
        default: {
            // The scanners over a counted text that may hold NULs.
            const std::string raw = input.ConsumeRemainingBytesAsString();
            // Built from pointer and length, since a plain C string would end at the first NUL.
            CString s(raw.data(), static_cast<int>(raw.size()));
            s.Append(b.Get(), b.Length());
            const int nLength = s.GetLength();
            const char ch = c.Length() > 0 ? c.Get()[0] : 'x';
            FUZZ_CHECK(s.Find(ch, nIndex) < nLength);
            // The text search may return the length itself, which leaves room for an empty pattern
            // found at the very end; a single character must be found before it.
            FUZZ_CHECK(s.Find(b.Get(), nIndex) <= nLength);
            FUZZ_CHECK(s.ReverseFind(ch) < nLength);
            s.CompareNoCase(c.Get());
            CString upper(s);
            // Works on a copy, so the cuts below still see the text in its own case.
            upper.MakeUpper();
            upper.MakeLower();
            FUZZ_CHECK(upper.GetLength() == nLength);
            s.Mid(nIndex, nWidth);
            s.Left(nWidth);
            s.Right(nIndex);
            // Delete and Trim change s itself, so they come after the calls that need the full
            // text.
            s.Delete(nIndex, nWidth);
            s.Trim();
            break;
        }
    }
    return 0;
}
