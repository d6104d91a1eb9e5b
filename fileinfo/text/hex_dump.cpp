// hex_dump.cpp - the hexadecimal dump and the size figure of an incomplete one.
#include "fileinfo/text/hex_dump.h"

#include <climits>
#include <cstring>

#include "fileinfo/text/text_buffer.h"
#include "framework/string.h"

namespace {

const int kBytesPerLine = 16;
const int kLineBody = 75;  // a full line without its prefix and line end
const char kHeader[] = "ADDR : 00 01 02 03 04 05 06 07 : 08 09 0A 0B 0C 0D 0E 0F : 0123456789ABCDEF";

// (lines of the data + 1) * L + 4, and once the header and the rule were written 2 * L more
// less the bytes shown: non-zero in every case, as 16 < L.
int IncompleteFigure(long long nCount, long long nLineLength, bool bHeaderWritten, long long nShown) {
    long long nFigure = (nCount / kBytesPerLine + 1) * nLineLength + 4;
    if (bHeaderWritten) nFigure += 2 * nLineLength - nShown;
    return nFigure > INT_MAX ? INT_MAX : static_cast<int>(nFigure);
}

CString DataLine(const CString& strPrefix, const unsigned char* pLine, int nBytes, int nAddress, const char* pszEnd) {
    CString line(strPrefix);
    CString part;
    part.Format("%04X : ", static_cast<unsigned>(nAddress));
    line += part;
    for (int i = 0; i < kBytesPerLine; ++i) {
        if (i == kBytesPerLine / 2) line += ": ";
        if (i < nBytes) {
            part.Format("%02X ", pLine[i]);
            line += part;
        } else {
            line += "   ";
        }
    }
    line += ": ";
    for (int i = 0; i < nBytes; ++i) line += (pLine[i] >= 0x20 && pLine[i] <= 0x7E) ? static_cast<char>(pLine[i]) : '.';
    line += pszEnd;
    return line;
}

}  // namespace

int HexDump(char* pszBuffer, int nSize, const void* pData, int nCount, int bCrLf, const char* pszPrefix) {
    const unsigned char* pBytes = static_cast<const unsigned char*>(pData);
    if (pBytes == nullptr || nCount < 0) nCount = 0;
    const CString strPrefix(pszPrefix);
    const char* pszEnd = bCrLf ? "\r\n" : "\n";
    const long long nLineLength = strPrefix.GetLength() + kLineBody + static_cast<long long>(std::strlen(pszEnd));

    const long long nLinesFit = nSize / nLineLength - 2;
    if (pszBuffer == nullptr || nSize <= 2 * nLineLength || nLinesFit <= 0)
        return IncompleteFigure(nCount, nLineLength, false, 0);

    CString text(strPrefix);
    text += kHeader;
    text += pszEnd;
    text += strPrefix;
    text += CString('-', kLineBody);
    text += pszEnd;

    int nShown = 0;
    for (long long nLine = 0; nLine < nLinesFit && nShown < nCount; ++nLine) {
        const int nBytes = nCount - nShown < kBytesPerLine ? nCount - nShown : kBytesPerLine;
        const CString line = DataLine(strPrefix, pBytes + nShown, nBytes, nShown, pszEnd);
        // Addresses from 0x10000 on take a fifth digit and make a line longer than L, which
        // the count of fitting lines does not foresee: such a line is left out, rather than
        // cut, unless it fits the buffer together with the terminating zero, so that a result
        // of 0 never hides lost data. (Lines of length L keep the count's own rule.)
        const long long nNeeded = static_cast<long long>(text.GetLength()) + line.GetLength() +
                                  (line.GetLength() > nLineLength ? 1 : 0);
        if (nNeeded > nSize) break;
        text += line;
        nShown += nBytes;
    }
    CopyToBuffer(text, text.GetLength(), pszBuffer, nSize);
    return nShown == nCount ? 0 : IncompleteFigure(nCount, nLineLength, true, nShown);
}
