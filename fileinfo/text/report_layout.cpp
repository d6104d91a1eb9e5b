// report_layout.cpp - wrapping label-and-value entries to a width, and centring lines.
#include "fileinfo/text/report_layout.h"

#include <cstring>
#include <utility>

#include "fileinfo/text/text_buffer.h"
#include "fileinfo/text/text_fields.h"
#include "framework/mbcs.h"
#include "framework/text_chars.h"

namespace {

const int kMinimumWidth = 3;
const int kMaximumIndent = 60;
const int kCenterColumns = 79;

// Cuts the value into segments of at most nRoom bytes, and adds each as a line under its head
// (the label for the first, nIndent blanks after it). A character that does not fit even an
// empty segment (no room at all, or a double-byte character in a room of one) forms a
// segment of its own, so that every cut moves on. Bytes that follow one another in the value
// are kept as one run and copied once, when the segment ends, straight into its line.
class CSegmenter {
public:
    CSegmenter(CStringArray& lines, const char* pchLabel, int nLabel, int nIndent, long long nRoom)
        : m_lines(lines), m_pchLabel(pchLabel), m_nLabel(nLabel), m_nIndent(nIndent), m_nRoom(nRoom) {}
    void Put(const char* pch, int nBytes) {
        const long long nLength = m_strPieces.GetLength() + static_cast<long long>(m_nRun);
        if (nLength > 0 && nLength + nBytes > m_nRoom) EndSegment();
        if (m_nRun > 0 && pch == m_pRun + m_nRun) {
            m_nRun += nBytes;
            return;
        }
        m_strPieces.Append(m_pRun, m_nRun);
        m_pRun = pch;
        m_nRun = nBytes;
    }
    void EndSegment() {
        const bool bFirst = m_nSegments++ == 0;
        const int nHead = bFirst ? m_nLabel : m_nIndent;
        const int nSegment = m_strPieces.GetLength() + m_nRun;
        // "head: segment", or either alone when the other is empty.
        const int nSeparator = nHead > 0 && nSegment > 0 ? 2 : 0;
        const int nLine = nHead + nSeparator + nSegment;
        CString strLine;
        if (nLine > 0) {
            char* p = strLine.GetBuffer(nLine);
            if (bFirst)
                std::memcpy(p, m_pchLabel, static_cast<size_t>(nHead));
            else
                std::memset(p, ' ', static_cast<size_t>(nHead));
            p += nHead;
            std::memcpy(p, ": ", static_cast<size_t>(nSeparator));
            p += nSeparator;
            std::memcpy(p, m_strPieces.GetString(), static_cast<size_t>(m_strPieces.GetLength()));
            p += m_strPieces.GetLength();
            if (m_nRun > 0) std::memcpy(p, m_pRun, static_cast<size_t>(m_nRun));
            strLine.ReleaseBuffer(nLine);
        }
        m_lines.Add(std::move(strLine));
        m_strPieces.Empty();
        m_pRun = nullptr;
        m_nRun = 0;
    }

private:
    CStringArray& m_lines;
    const char* m_pchLabel;
    int m_nLabel;
    int m_nIndent;
    long long m_nRoom;
    int m_nSegments = 0;
    CString m_strPieces;           // the segment's bytes before the run
    const char* m_pRun = nullptr;  // the run of the value's bytes that ends the segment
    int m_nRun = 0;
};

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
    // The label in place, or the last of its pieces when it is cut to the width.
    const char* pchLabel = pszLabel != nullptr ? pszLabel : "";
    int nLabel = LengthOf(pchLabel);
    CString strLastPiece;
    if (nLabel >= nWidth) {
        CStringArray pieces;
        const int nPieces = SplitByWidth(pieces, pchLabel, nWidth);
        for (int i = 0; i + 1 < nPieces; ++i) lines.Add(pieces.GetAt(i));
        if (nPieces > 0) strLastPiece = pieces.GetAt(nPieces - 1);
        pchLabel = strLastPiece;
        nLabel = strLastPiece.GetLength();
    }
    const int nIndent = nLabel < kMaximumIndent ? nLabel : kMaximumIndent;

    // Only a value that holds a CR LF pair needs a copy with the pairs shown.
    const bool bCrLf = pszValue != nullptr && std::strstr(pszValue, "\r\n") != nullptr;
    const CString strShown = bCrLf ? ReplaceString(pszValue, "\r\n", "\\n") : CString();
    const char* v = bCrLf ? strShown.GetString() : (pszValue != nullptr ? pszValue : "");
    const int nLength = bCrLf ? strShown.GetLength() : LengthOf(v);
    CSegmenter segmenter(lines, pchLabel, nLabel, nIndent, static_cast<long long>(nWidth) - nIndent - 3);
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
}

int CenterText(const char* pszText, char* pszBuffer, int nSize) {
    const int nBlanks = (kCenterColumns - LengthOf(pszText)) / 2;
    CString strLine;
    if (nBlanks > 0) strLine = CString(' ', nBlanks);
    strLine += pszText;
    if (!CopyToBuffer(strLine, strLine.GetLength(), pszBuffer, nSize)) return 0;
    return static_cast<int>(std::strlen(pszBuffer));
}
