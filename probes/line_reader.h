// line_reader.h - reading a byte stream line by line, keeping at most a given length of
// each line, through a replaceable read function, with a bound on what is read.
#pragma once

#include "framework/string.h"
#include "framework/types.h"

enum : DWORD {
    // Bytes of one line passed over past what is kept. A line longer than that is no text
    // line: the input ends with it, so a device or pipe that never ends stops here.
    kLinePassOverLimit = 64 * 1024,
    // Bytes read in all, unless the reader is given another bound: far more than a
    // catalogue holds, so an endless input of short lines ends too.
    kLineReaderReadLimit = 4 * 1024 * 1024,
};

class CLineReader {
public:
    // Reads up to nCount bytes into pBuffer; the count read, 0 at the end or on failure.
    typedef DWORD (*PFN_READ)(void* pContext, char* pBuffer, DWORD nCount);

    // The input ends after nReadLimit bytes, as a file cut there would.
    CLineReader(PFN_READ pfnRead, void* pContext, DWORD nReadLimit = kLineReaderReadLimit);
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    // The next line without its line end (LF, or CR LF), cut to its first nMaxLength bytes;
    // the rest of a longer line is passed over, never read as a line of its own (past
    // kLinePassOverLimit bytes of it the input ends). False at the end of the input.
    bool ReadLine(CString* pLine, int nMaxLength);

private:
    bool Fill();

    PFN_READ m_pfnRead;
    void* m_pContext;
    char m_buffer[4096];
    DWORD m_nPos = 0;
    DWORD m_nEnd = 0;
    DWORD m_nReadLimit;
    DWORD m_nRead = 0;
    bool m_bAtEnd = false;
};
