// line_reader.cpp - buffered line reading with a bound on what is kept of each line, on what
// is passed over, and on what is read in all.
#include "probes/line_reader.h"

#include <cstring>

CLineReader::CLineReader(PFN_READ pfnRead, void* pContext, DWORD nReadLimit)
    : m_pfnRead(pfnRead), m_pContext(pContext), m_nReadLimit(nReadLimit) {}

bool CLineReader::Fill() {
    if (m_bAtEnd) return false;
    m_nPos = 0;
    const DWORD nLeft = m_nReadLimit - m_nRead;
    const DWORD nAsk = nLeft < sizeof m_buffer ? nLeft : static_cast<DWORD>(sizeof m_buffer);
    m_nEnd = nAsk > 0 ? m_pfnRead(m_pContext, m_buffer, nAsk) : 0;
    if (m_nEnd > nAsk) m_nEnd = 0;
    m_nRead += m_nEnd;
    if (m_nEnd == 0) m_bAtEnd = true;
    return m_nEnd != 0;
}

bool CLineReader::ReadLine(CString* pLine, int nMaxLength) {
    pLine->Empty();
    if (m_nPos >= m_nEnd && !Fill()) return false;
    const DWORD nMax = nMaxLength > 0 ? static_cast<DWORD>(nMaxLength) : 0;
    DWORD nKept = 0;
    DWORD nPassedOver = 0;
    // A run at a time: the bytes up to the next LF or the end of what the buffer holds.
    for (;;) {
        if (m_nPos >= m_nEnd && !Fill()) break;
        const char* pRun = m_buffer + m_nPos;
        const DWORD nAvailable = m_nEnd - m_nPos;
        const char* pLineFeed = static_cast<const char*>(std::memchr(pRun, '\n', nAvailable));
        const DWORD nRun = pLineFeed != nullptr ? static_cast<DWORD>(pLineFeed - pRun) : nAvailable;
        const DWORD nKeep = nRun < nMax - nKept ? nRun : nMax - nKept;
        pLine->Append(pRun, static_cast<int>(nKeep));
        nKept += nKeep;
        if (nRun - nKeep > kLinePassOverLimit - nPassedOver) {
            // Not a text line: what was kept of it is the last line read.
            m_bAtEnd = true;
            m_nPos = m_nEnd;
            break;
        }
        nPassedOver += nRun - nKeep;
        m_nPos += nRun;
        if (pLineFeed != nullptr) {
            ++m_nPos;
            break;
        }
    }
    // The CR of a CR LF pair belongs to the line end, when it is the line's last byte.
    if (nPassedOver == 0 && nKept > 0 && pLine->GetAt(static_cast<int>(nKept) - 1) == '\r')
        pLine->Delete(static_cast<int>(nKept) - 1);
    return true;
}
