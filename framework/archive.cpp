// archive.cpp - CArchive buffering, integers and length-prefixed strings.
#include "framework/archive.h"

#include <cstring>
#include <new>
#include <utility>

#include "framework/little_endian.h"

// Moves bytes between a CFile and a buffer, with little-endian integers and length-prefixed
// strings built on top. One buffer serves either direction: when storing, m_nUsed counts the bytes
// waiting to be written; when loading, it counts the bytes fetched and m_nRead those already
// handed out. The insertion operators end in Write, which flushes a full buffer, and the
// extraction operators in ReadExact, which turns a short read into an exception. Close writes what
// is waiting and lets go of the file without closing it.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(nBufSize > 0 ? nBufSize : 1)) {}

CArchive::~CArchive() {
    // An exception must not leave a destructor, so a file error in the last flush is dropped here;
    // a caller that needs to know of it calls Close first.
    try {
        Close();
    } catch (CFileException* e) {
        e->Delete();
    }
}

void CArchive::Write(const void* pData, UINT nCount) {
    const BYTE* p = static_cast<const BYTE*>(pData);
    while (nCount > 0) {
        // The test comes before the copy, so a buffer just filled waits for the next Write, Flush
        // or Close.
        if (m_nUsed == m_buffer.size()) Flush();
        size_t n = m_buffer.size() - m_nUsed;
        if (n > nCount) n = nCount;
        std::memcpy(m_buffer.data() + m_nUsed, p, n);
        m_nUsed += n;
        p += n;
        nCount -= static_cast<UINT>(n);
    }
}

void CArchive::Flush() {
    if (!IsStoring() || m_nUsed == 0 || m_pFile == nullptr) return;
    const size_t n = m_nUsed;
    m_nUsed = 0;  // a refused write loses what was waiting, not what comes after
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
}

void CArchive::Close() {
    if (m_pFile == nullptr) return;
    // Must come before the pointer is cleared, as Flush does nothing without a file. If it throws,
    // the buffer already counts as empty, so a second Close writes nothing and just lets go of the
    // file.
    Flush();
    m_pFile = nullptr;
}

UINT CArchive::Read(void* pData, UINT nCount) {
    BYTE* p = static_cast<BYTE*>(pData);
    UINT nDone = 0;
    while (nDone < nCount && m_pFile != nullptr) {
        if (m_nRead == m_nUsed) {
            m_nUsed = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_nRead = 0;
            // No bytes from the file means its end; the caller gets the shorter count.
            if (m_nUsed == 0) break;
        }
        size_t n = m_nUsed - m_nRead;
        if (n > nCount - nDone) n = nCount - nDone;
        std::memcpy(p + nDone, m_buffer.data() + m_nRead, n);
        m_nRead += n;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

void CArchive::ReadExact(void* pData, UINT nCount) {
    if (Read(pData, nCount) != nCount) throw new CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE b) {
    Write(&b, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w) {
    // Shifted out low byte first, so the stream does not depend on the host's byte order: 0x1234
    // is stored as 34 12.
    const BYTE bytes[2] = {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)};
    Write(bytes, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw) {
    const BYTE bytes[4] = {static_cast<BYTE>(dw), static_cast<BYTE>(dw >> 8), static_cast<BYTE>(dw >> 16),
                           static_cast<BYTE>(dw >> 24)};
    Write(bytes, 4);
    return *this;
}

CArchive& CArchive::operator<<(LONG l) { return *this << static_cast<DWORD>(l); }

CArchive& CArchive::operator<<(const CString& str) {
    const DWORD nLength = static_cast<DWORD>(str.GetLength());
    // A first byte of FF announces a WORD, and FFFF in that WORD announces a DWORD: length 254 is
    // stored as FE, 300 as FF 2C 01. 0xFFFE already takes the DWORD form.
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << nLength;
    }
    Write(str.GetString(), nLength);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& b) {
    ReadExact(&b, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w) {
    BYTE bytes[2];
    ReadExact(bytes, 2);
    w = CLittleEndianReader(bytes, sizeof bytes).Word(0);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw) {
    BYTE bytes[4];
    ReadExact(bytes, 4);
    dw = CLittleEndianReader(bytes, sizeof bytes).Dword(0);
    return *this;
}

CArchive& CArchive::operator>>(LONG& l) {
    DWORD dw;
    *this >> dw;
    l = static_cast<LONG>(dw);
    return *this;
}

// The declared length is only a claim of the stream: the text is read in pieces, and the
// storage grows with what has arrived, so a short stream cannot make the archive allocate
// what it does not hold. A length that is negative as an int is refused outright.
CArchive& CArchive::operator>>(CString& str) {
    BYTE b;
    *this >> b;
    DWORD nLength = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        nLength = w;
        if (w == 0xFFFF) *this >> nLength;
    }
    if (nLength > 0x7FFFFFFFu) throw new CArchiveException(CArchiveException::genericException);
    CString text;
    try {
        DWORD nDone = 0;
        while (nDone < nLength) {
            DWORD nPiece = nLength - nDone;
            if (nPiece > kStringPieceSize) nPiece = kStringPieceSize;
            // Fetched again for each piece, because growing the string may move its storage.
            char* p = text.GetBuffer(static_cast<int>(nDone + nPiece));
            ReadExact(p + nDone, nPiece);
            nDone += nPiece;
            text.ReleaseBuffer(static_cast<int>(nDone));
        }
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // str is assigned only here, so a refused length or a stream that ends early leaves it as it
    // was.
    str = std::move(text);
    return *this;
}
