// archive.h - CArchive: a buffered byte stream over a CFile, in storing or loading mode.
//
// Integers are little-endian. Strings use the length-prefix form: a length below 255 as one
// byte; below 0xFFFE as 0xFF and two bytes; otherwise 0xFF, 0xFFFF and four bytes. The text
// follows without a terminator.
//
// When the file refuses a write, the bytes waiting in the buffer are dropped and the file's
// CFileException reaches the writer; the archive stays usable for later writes.
#pragma once

#include <vector>

#include "framework/file.h"
#include "framework/string.h"
#include "framework/types.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    enum { kDefaultBufferSize = 4096 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = kDefaultBufferSize);
    // Flushes what a storing archive still holds; a failure then is swallowed. Call Close to
    // see it.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }

    void Write(const void* pData, UINT nCount);
    // Reads up to nCount bytes; returns how many were read.
    UINT Read(void* pData, UINT nCount);
    void Flush();
    void Close();

    CArchive& operator<<(BYTE b);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(const CString& str);

    // Readers throw a CArchiveException (endOfFile) when the stream ends early. The string
    // reader also throws a CArchiveException (genericException) for a length of 2^31 or
    // more, and a CMemoryException when the text cannot be stored.
    CArchive& operator>>(BYTE& b);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(CString& str);

private:
    // Bytes of a string's text read (and stored) at a time.
    enum : DWORD { kStringPieceSize = 0x10000 };
    void ReadExact(void* pData, UINT nCount);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nUsed = 0;   // storing: bytes waiting; loading: bytes held
    size_t m_nRead = 0;   // loading: bytes already handed out
};
