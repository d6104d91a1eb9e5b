// mem_file.cpp - CMemFile: reads and writes at a position in a growable byte buffer.
#include <cstring>

#include "framework/file.h"

CMemFile::~CMemFile() = default;

int CMemFile::ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG*) {
    const size_t nLeft = m_data.size() - m_nPosition;
    const size_t n = nCount < nLeft ? nCount : nLeft;
    if (n > 0) std::memcpy(pBuffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    *pnRead = static_cast<UINT>(n);
    return CFileException::none;
}

int CMemFile::WriteBytes(const void* pBuffer, UINT nCount, LONG*) {
    if (nCount == 0) return CFileException::none;
    try {
        if (m_nPosition + nCount > m_data.size()) m_data.resize(m_nPosition + nCount);
    } catch (...) {
        return CFileException::diskFull;  // out of memory is this file's full disk
    }
    std::memcpy(m_data.data() + m_nPosition, pBuffer, nCount);
    m_nPosition += nCount;
    return CFileException::none;
}
