// line_reader.h - reading a byte stream line by line, keeping at most a given length of
// each line, through a replaceable read function.
#pragma once

#include "framework/string.h"
#include "framework/types.h"

class CLineReader {
public:
    // Reads up to nCount bytes into pBuffer; the count read, 0 at the end or on failure.
    typedef DWORD (*PFN_READ)(void* pContext, char* pBuffer, DWORD nCount);

    CLineReader(PFN_READ pfnRead, void* pContext);
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    // The next line without its line end (LF, or CR LF), cut to its first nMaxLength bytes;
    // the rest of a longer line is passed over, never read as a line of its own. False at
    // the end of the input.
    bool ReadLine(CString* pLine, int nMaxLength);

private:
    bool Fill();

    PFN_READ m_pfnRead;
    void* m_pContext;
    char m_buffer[4096];
    DWORD m_nPos = 0;
    DWORD m_nEnd = 0;
    bool m_bAtEnd = false;
};
