// text_fields.cpp - replacement, field splitting, quoted texts and markup escaping.
#include "fileinfo/text/text_fields.h"

#include <cstring>

#include "fileinfo/text/text_buffer.h"
#include "fileinfo/text/text_search.h"
#include "framework/collections.h"
#include "framework/mbcs.h"
#include "framework/text_chars.h"

namespace {

// Replaces, splits and escapes ANSI texts by byte offsets. The splitting routines first collect
// their fields in a string array; HandOutField then answers the count and copies the one field
// asked for. Replacement and separator splitting move along with FindText, whose -1 ends the
// search, while the scans for a single character step by AnsiCharLength so that a trailing byte is
// not mistaken for a quote or backslash. Nothing is kept between calls, so fetching another field
// splits the text again.
CString Trimmed(const char* pchText, int nBegin, int nEnd) {
    CString s(pchText + nBegin, nEnd - nBegin);
    s.Trim();
    return s;
}

int HandOutField(const CStringArray& fields, int nIndex, char* pszBuffer, int nSize) {
    const int nCount = fields.GetSize();
    // An index outside the fields is no failure: the count is returned and the buffer is not
    // touched, so a caller can pass -1 and a null buffer just to count.
    if (nIndex < 0 || nIndex >= nCount) return nCount;
    const CString& field = fields.GetAt(nIndex);
    return CopyToBuffer(field, field.GetLength(), pszBuffer, nSize) ? nCount : kFieldCopyFailed;
}

}  // namespace

CString ReplaceString(const char* pszText, const char* pszSearch, const char* pszReplace) {
    const int nLength = LengthOf(pszText);
    const int nSearch = LengthOf(pszSearch);
    if (nSearch == 0) return CString(pszText);
    CString result;
    int nRest = 0;
    // nRest is the end of the last match in the source text, so inserted text is not searched:
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (int p; (p = FindText(pszText, nLength, nRest, pszSearch, nSearch)) >= 0; nRest = p + nSearch) {
        result.Append(pszText + nRest, p - nRest);
        result += pszReplace;
    }
    result.Append(pszText + nRest, nLength - nRest);
    return result;
}

int ReplaceStringBuf(const char* pszText, const char* pszSearch, const char* pszReplace, char* pszBuffer, int nSize) {
    const CString result = ReplaceString(pszText, pszSearch, pszReplace);
    // A result cut to fit still answers 1.
    return CopyToBuffer(result, result.GetLength(), pszBuffer, nSize) ? 1 : 0;
}

int GetSepField(const char* pszText, const char* pszSep, int nIndex, char* pszBuffer, int nSize) {
    const int nLength = LengthOf(pszText);
    if (nLength == 0) return kFieldTextEmpty;
    const int nSep = LengthOf(pszSep);
    CStringArray fields;
    int nRest = 0;
    // Two separators in a row give an empty field: "a,,b" has three fields.
    for (int s; (s = FindText(pszText, nLength, nRest, pszSep, nSep)) >= 0; nRest = s + nSep)
        fields.Add(Trimmed(pszText, nRest, s));
    // After a final separator nRest equals nLength, so "a," has one field; "a, " has two, the
    // second trimmed to nothing.
    if (nRest < nLength) fields.Add(Trimmed(pszText, nRest, nLength));
    return HandOutField(fields, nIndex, pszBuffer, nSize);
}

int GetQuotedSepField(const char* pszText, const char* pszSep, const char* pszQuote, int nIndex, char* pszBuffer,
                      int nSize) {
    if (LengthOf(pszText) == 0) return kFieldTextEmpty;
    CString strWhole(pszText);
    // Trimming the whole text first removes separators made of white space, such as tabs, from
    // both ends, so they give no empty fields there. A text of blanks passes the test above and
    // yields one empty field.
    strWhole.Trim();
    // t points into strWhole, which must stay unchanged until the split is done.
    const char* t = strWhole;
    const int n = strWhole.GetLength();
    const int nSep = LengthOf(pszSep);
    const int nQuote = LengthOf(pszQuote);

    CStringArray fields;
    int nRest = 0;
    bool bSeparatorFound;
    // Each pass adds one field. After a final separator one more pass finds neither separator nor
    // quote and adds the empty last field: "a," gives "a" and "".
    do {
        const int s = FindText(t, n, nRest, pszSep, nSep);
        const int q = FindText(t, n, nRest, pszQuote, nQuote);
        bSeparatorFound = s >= 0;
        // A quote opens a quoted part whenever no separator stands before it, in the last
        // field too: the quotes are dropped there as anywhere else.
        if (q >= 0 && (s < 0 || q < s)) {
            const int nOpen = q + nQuote;
            const int c = FindText(t, n, nOpen, pszQuote, nQuote);
            if (c < 0) {
                // Separators behind the open quote no longer count, and text before it in the same
                // field is dropped: a,b"c,d gives a and c,d.
                fields.Add(Trimmed(t, nOpen, n));
                break;
            }
            const int nAfter = c + nQuote;
            // s may lie between the quotes, so the separator that ends this field is searched anew
            // from behind the closing quote.
            const int nNext = FindText(t, n, nAfter, pszSep, nSep);
            const int nEnd = nNext >= 0 ? nNext : n;
            // The field is joined from the runs before, between and after the quotes: x"a,b"y
            // gives xa,by. Further quotes before the next separator stay in the field as they
            // stand.
            CString field(t + nRest, q - nRest);
            field.Append(t + nOpen, c - nOpen);
            field.Append(t + nAfter, nEnd - nAfter);
            fields.Add(field.Trim());
            // A closing quote in the last field ends the split; only a separator that really
            // follows leaves room for a further (possibly empty) field.
            if (nNext < 0) break;
            nRest = nNext + nSep;
        } else if (bSeparatorFound) {
            fields.Add(Trimmed(t, nRest, s));
            nRest = s + nSep;
        } else {
            fields.Add(Trimmed(t, nRest, n));
        }
    } while (bSeparatorFound);
    return HandOutField(fields, nIndex, pszBuffer, nSize);
}

int GetQuotedString(const char* pszText, int nIndex, char* pszBuffer, int nSize) {
    const int nLength = LengthOf(pszText);
    if (nLength == 0) return kFieldTextEmpty;
    CStringArray entries;
    // Start of the quoted text, or -1 while outside quotes. Quotes pair up strictly in order, so
    // "a"b"c" gives a and c, and b is skipped.
    int nOpen = -1;
    for (int i = 0; i < nLength; i += AnsiCharLength(pszText + i, nLength - i)) {
        if (pszText[i] != '"') continue;
        if (nOpen < 0) {
            nOpen = i + 1;
        } else {
            entries.Add(CString(pszText + nOpen, i - nOpen));
            nOpen = -1;
        }
    }
    // A negative index passes this test and still gets the count, which is 0 when the text holds
    // no pair.
    if (nIndex >= entries.GetSize()) return kFieldTextEmpty;
    return HandOutField(entries, nIndex, pszBuffer, nSize);
}

int FindLastBackslash(const char* pszText) {
    const int nLength = LengthOf(pszText);
    int nFound = -1;
    // Scanned forwards to the end, because only from the start can a backslash byte be told from
    // the second byte of a double-byte character.
    for (int i = 0; i < nLength; i += AnsiCharLength(pszText + i, nLength - i))
        if (pszText[i] == '\\') nFound = i;
    return nFound;
}

int EscapeXmlText(const char* pszText, char* pszBuffer, int nSize) {
    if (pszBuffer == nullptr || nSize <= 0) return 0;
    // This also supplies the terminating zero; the loop below writes none.
    std::memset(pszBuffer, 0, static_cast<size_t>(nSize));
    // The longest entity is six bytes: while the output holds at most size - 7 bytes, one
    // more character and the terminating zero always fit.
    const int nRoom = nSize - 7;
    const int nLength = LengthOf(pszText);
    int nOut = 0;
    // With nSize 10, nRoom is 3: "&&" becomes a single "&amp;", as 5 is then past 3. A size below
    // 7 makes nRoom negative, so the buffer stays empty and the answer is still 1.
    for (int i = 0; i < nLength && nOut <= nRoom;) {
        // Both bytes go out unchanged; taken singly, a byte of 0x80 or above would become a blank.
        if (AnsiCharLength(pszText + i, nLength - i) == 2) {
            pszBuffer[nOut++] = pszText[i++];
            pszBuffer[nOut++] = pszText[i++];
            continue;
        }
        const unsigned char ch = static_cast<unsigned char>(pszText[i++]);
        const char* pszOut;
        char szSingle[2] = {static_cast<char>(ch), '\0'};
        switch (ch) {
            case '&': pszOut = "&amp;"; break;
            case '<': pszOut = "&lt;"; break;
            case '>': pszOut = "&gt;"; break;
            case '\'': pszOut = "&apos;"; break;
            case '"': pszOut = "&quot;"; break;
            default:
                // Control bytes, and high bytes that begin no double-byte character (single-byte
                // katakana, a lead byte cut off at the end), are no text a reader could show.
                if (ch < 0x20 || ch >= 0x80) szSingle[0] = ' ';
                pszOut = szSingle;
                break;
        }
        const int nOutLength = static_cast<int>(std::strlen(pszOut));
        std::memcpy(pszBuffer + nOut, pszOut, static_cast<size_t>(nOutLength));
        nOut += nOutLength;
    }
    return 1;
}
