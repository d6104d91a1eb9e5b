// mem_file.cpp - CMemFile: reads and writes at a position in a growable byte buffer.
#include <cstring>

#include "framework/file.h"

CMemFile::~CMemFile() = default;

UINT CMemFile::Read(void* pBuffer, UINT nCount) {
    const size_t nLeft = m_data.size() - m_nPosition;
    const size_t n = nCount < nLeft ? nCount : nLeft;
    if (n > 0) std::memcpy(pBuffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* pBuffer, UINT nCount) {
    if (nCount == 0) return;
    if (m_nPosition + nCount > m_data.size()) m_data.resize(m_nPosition + nCount);
    std::memcpy(m_data.data() + m_nPosition, pBuffer, nCount);
    m_nPosition += nCount;
}
