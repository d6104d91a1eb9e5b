// report_layout.cpp - wrapping label-and-value entries to a width, and centring lines.
#include "fileinfo/text/report_layout.h"

#include <cstring>

#include "fileinfo/text/text_buffer.h"
#include "fileinfo/text/text_fields.h"
#include "framework/mbcs.h"
#include "framework/text_chars.h"

namespace {

const int kMinimumWidth = 3;
const int kMaximumIndent = 60;
const int kCenterColumns = 79;

// Collects segments of at most nRoom bytes. A character that does not fit even an empty
// segment (no room at all, or a double-byte character in a room of one) forms a segment of
// its own, so that every cut moves on.
class CSegmenter {
public:
    CSegmenter(CStringArray& segments, long long nRoom) : m_segments(segments), m_nRoom(nRoom) {}
    void Put(const char* pch, int nBytes) {
        if (!m_current.IsEmpty() && m_current.GetLength() + static_cast<long long>(nBytes) > m_nRoom) EndSegment();
        m_current.Append(pch, nBytes);
    }
    void EndSegment() {
        m_segments.Add(m_current);
        m_current.Empty();
    }

private:
    CStringArray& m_segments;
    long long m_nRoom;
    CString m_current;
};

CString LineOf(const CString& strHead, const CString& strSegment) {
    if (strHead.IsEmpty()) return strSegment;
    if (strSegment.IsEmpty()) return strHead;
    return strHead + ": " + strSegment;
}

}  // namespace

int SplitByWidth(CStringArray& pieces, const char* pszText, int nWidth) {
    pieces.RemoveAll();
    if (nWidth < kMinimumWidth) nWidth = kMinimumWidth;
    const int nMaxPiece = nWidth - 1;
    const int nLength = LengthOf(pszText);
    for (int nStart = 0; nStart < nLength;) {
        int nEnd = nStart;
        while (nEnd < nLength) {
            const int n = AnsiCharLength(pszText + nEnd, nLength - nEnd);
            if (nEnd > nStart && nEnd - nStart + n > nMaxPiece) break;
            nEnd += n;
        }
        pieces.Add(CString(pszText + nStart, nEnd - nStart));
        nStart = nEnd;
    }
    return pieces.GetSize();
}

int SplitByWidth(CStringList& pieces, const char* pszText, int nWidth) {
    CStringArray cut;
    SplitByWidth(cut, pszText, nWidth);
    pieces.RemoveAll();
    for (int i = 0; i < cut.GetSize(); ++i) pieces.AddTail(cut.GetAt(i));
    return cut.GetSize();
}

void FormatLabelLines(CStringArray& lines, const char* pszValue, const char* pszLabel, int nWidth, int bEscape) {
    CString strLabel(pszLabel);
    if (strLabel.GetLength() >= nWidth) {
        CStringArray pieces;
        const int nPieces = SplitByWidth(pieces, strLabel, nWidth);
        for (int i = 0; i + 1 < nPieces; ++i) lines.Add(pieces.GetAt(i));
        strLabel = nPieces > 0 ? pieces.GetAt(nPieces - 1) : CString();
    }
    const int nIndent = strLabel.GetLength() < kMaximumIndent ? strLabel.GetLength() : kMaximumIndent;
    const CString strIndent(' ', nIndent);

    const CString strValue = ReplaceString(pszValue, "\r\n", "\\n");
    const char* v = strValue;
    const int nLength = strValue.GetLength();
    CStringArray segments;
    CSegmenter segmenter(segments, static_cast<long long>(nWidth) - nIndent - 3);
    for (int i = 0; i < nLength;) {
        // v[i + 1] is at worst the terminating zero; i is always a character start, so the
        // trailing byte of a double-byte character is never taken for a backslash.
        if (bEscape && v[i] == '\\' && v[i + 1] == 'n') {
            segmenter.Put(" ", 1);
            segmenter.EndSegment();
            segmenter.Put(" ", 1);
            i += 2;
        } else if (bEscape && v[i] == '\\' && v[i + 1] == '\\') {
            segmenter.Put("\\", 1);
            i += 2;
        } else {
            const int n = AnsiCharLength(v + i, nLength - i);
            segmenter.Put(v + i, n);
            i += n;
        }
    }
    segmenter.EndSegment();

    for (int i = 0; i < segments.GetSize(); ++i) lines.Add(LineOf(i == 0 ? strLabel : strIndent, segments.GetAt(i)));
}

int CenterText(const char* pszText, char* pszBuffer, int nSize) {
    const int nBlanks = (kCenterColumns - LengthOf(pszText)) / 2;
    CString strLine;
    if (nBlanks > 0) strLine = CString(' ', nBlanks);
    strLine += pszText;
    if (!CopyToBuffer(strLine, strLine.GetLength(), pszBuffer, nSize)) return 0;
    return static_cast<int>(std::strlen(pszBuffer));
}
