// exe_header.cpp - decoding the DOS header and the new header behind it.
#include "fileinfo/exe_header.h"

#include <cstring>

#include "framework/little_endian.h"

namespace {

// The four-byte field at nOffset of a block of which nRead bytes were read.
bool FieldAt(const BYTE* pBlock, DWORD nRead, DWORD nOffset, DWORD* pValue) {
    return CLittleEndianReader(pBlock, nRead).Read(nOffset, pValue);
}

// The block's first two bytes; 0 when fewer were read.
WORD SignatureWord(const BYTE* pBlock, DWORD nRead) { return CLittleEndianReader(pBlock, nRead).Word(0); }

}  // namespace

int ReadExeHeader(const CExeByteSource& source, ExeHeader* pHeader) {
    ExeHeader header;
    std::memset(&header, 0, sizeof header);
    header.nKind = kExeNotExecutable;

    BYTE block[kExeHeaderBlockSize];
    DWORD nRead = source.ReadAt(0, block, sizeof block);
    if (nRead >= 2 && block[0] == 'M' && block[1] == 'Z') {
        header.nKind = kExeDos;
        DWORD dwOffset = 0;
        if (FieldAt(block, nRead, kNewHeaderOffsetField, &dwOffset)) {
            header.lNewHeaderOffset = static_cast<LONG>(dwOffset);
            // A negative offset cannot be sought to. One at or past the end can (as on
            // Windows): the read there gets no bytes, so no signature is found.
            if (header.lNewHeaderOffset < 0) {
                header.nKind = kExeNotExecutable;
                header.bNewHeaderUnreachable = true;
            } else {
                nRead = source.ReadAt(dwOffset, block, sizeof block);
                DWORD dwSignature = 0;
                if (FieldAt(block, nRead, 0, &dwSignature) && dwSignature == 0x00004550) {
                    header.nKind = kExePe;
                    header.bHasLinkDate = FieldAt(block, nRead, kPeLinkDateOffset, &header.dwLinkDate);
                    header.bHasCheckSum = FieldAt(block, nRead, kPeCheckSumOffset, &header.dwCheckSum);
                } else if (SignatureWord(block, nRead) == 0x454E) {
                    header.nKind = kExeNe;
                } else if (SignatureWord(block, nRead) == 0x454C) {
                    header.nKind = kExeLe;
                }
            }
        }
    }
    if (pHeader != nullptr) *pHeader = header;
    return header.nKind;
}

CMemoryByteSource::CMemoryByteSource(const BYTE* pData, std::size_t nSize)
    : m_pData(pData), m_nSize(pData != nullptr ? nSize : 0) {}

DWORD CMemoryByteSource::ReadAt(DWORD dwOffset, BYTE* pBuffer, DWORD nCount) const {
    if (dwOffset >= m_nSize) return 0;
    const std::size_t nLeft = m_nSize - dwOffset;
    const DWORD nRead = nLeft < nCount ? static_cast<DWORD>(nLeft) : nCount;
    std::memcpy(pBuffer, m_pData + dwOffset, nRead);
    return nRead;
}

int ReadExeHeaderFromMemory(const BYTE* pData, std::size_t nSize, ExeHeader* pHeader) {
    return ReadExeHeader(CMemoryByteSource(pData, nSize), pHeader);
}
