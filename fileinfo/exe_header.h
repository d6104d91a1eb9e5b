// exe_header.h - what an executable's headers say: its kind and the PE checksum and link date.
//
// Portable: the reads go through a caller's byte source, so the same decoding serves files
// (the Win32 reader) and blocks in memory (tests, fuzzing). Every field is taken only from
// bytes that the source actually delivered.
#pragma once

#include <cstddef>

#include "framework/types.h"

// The executable kinds; -1 also stands for a file that cannot be opened.
enum ExecutableKind : int {
    kExeNotExecutable = -1,  // not "MZ", or the new-header offset is negative
    kExeDos = 0,
    kExeNe = 1,
    kExeLe = 2,
    kExePe = 3,
};

// The headers are read in two blocks of at most this size: at offset 0 and at the new header.
enum : DWORD { kExeHeaderBlockSize = 1024, kNewHeaderOffsetField = 60 };
// Offsets from the "PE" signature.
enum : DWORD { kPeLinkDateOffset = 8, kPeCheckSumOffset = 88 };

struct ExeHeader {
    int nKind;                  // ExecutableKind
    bool bNewHeaderUnreachable; // "MZ", but the new-header offset is negative
    LONG lNewHeaderOffset;      // as stored (0 when the file is too short to hold it)
    bool bHasLinkDate;          // kind 3 and the field's four bytes were read
    bool bHasCheckSum;
    DWORD dwLinkDate;
    DWORD dwCheckSum;
};

// A source of file bytes: a read of up to nCount bytes at dwOffset returning the count
// delivered (0 at or past the end, or on failure).
class CExeByteSource {
public:
    virtual DWORD ReadAt(DWORD dwOffset, BYTE* pBuffer, DWORD nCount) const = 0;

protected:
    ~CExeByteSource() = default;
};

// The nSize bytes at pData as a file.
class CMemoryByteSource final : public CExeByteSource {
public:
    CMemoryByteSource(const BYTE* pData, std::size_t nSize);
    DWORD ReadAt(DWORD dwOffset, BYTE* pBuffer, DWORD nCount) const override;

private:
    const BYTE* m_pData;
    std::size_t m_nSize;
};

// Decodes the headers from the source: the first block from offset 0, then, for "MZ", the
// block at the new-header offset. A negative new-header offset cannot be reached: the kind
// is then -1 and bNewHeaderUnreachable is set (callers write their log line). An offset at
// or past the end reads no bytes there: a DOS file. So is a file too short to hold the
// offset field. Returns the kind.
int ReadExeHeader(const CExeByteSource& source, ExeHeader* pHeader);

// The same over the nSize bytes at pData (a whole file in memory).
int ReadExeHeaderFromMemory(const BYTE* pData, std::size_t nSize, ExeHeader* pHeader);
