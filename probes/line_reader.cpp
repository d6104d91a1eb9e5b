// line_reader.cpp - buffered line reading with a bound on what is kept of each line.
#include "probes/line_reader.h"

CLineReader::CLineReader(PFN_READ pfnRead, void* pContext) : m_pfnRead(pfnRead), m_pContext(pContext) {}

bool CLineReader::Fill() {
    if (m_bAtEnd) return false;
    m_nPos = 0;
    m_nEnd = m_pfnRead(m_pContext, m_buffer, sizeof m_buffer);
    if (m_nEnd > sizeof m_buffer) m_nEnd = 0;
    if (m_nEnd == 0) m_bAtEnd = true;
    return m_nEnd != 0;
}

bool CLineReader::ReadLine(CString* pLine, int nMaxLength) {
    pLine->Empty();
    if (m_nPos >= m_nEnd && !Fill()) return false;
    int nKept = 0;
    bool bDropped = false;
    for (;;) {
        if (m_nPos >= m_nEnd && !Fill()) break;
        const char ch = m_buffer[m_nPos++];
        if (ch == '\n') break;
        if (nKept < nMaxLength) {
            *pLine += ch;
            ++nKept;
        } else {
            bDropped = true;
        }
    }
    // The CR of a CR LF pair belongs to the line end, when it is the line's last byte.
    if (!bDropped && nKept > 0 && pLine->GetAt(nKept - 1) == '\r') pLine->Delete(nKept - 1);
    return true;
}
