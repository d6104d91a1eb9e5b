// file.cpp - CFile's throwing reads and writes, over the platform's byte transfers.
#include "framework/file.h"

UINT CFile::Read(void* pBuffer, UINT nCount) {
    UINT nRead = 0;
    LONG lOsError = 0;
    const int nCause = ReadBytes(pBuffer, nCount, &nRead, &lOsError);
    if (nCause != CFileException::none) throw new CFileException(nCause, lOsError);
    return nRead;
}

void CFile::Write(const void* pBuffer, UINT nCount) {
    LONG lOsError = 0;
    const int nCause = WriteBytes(pBuffer, nCount, &lOsError);
    if (nCause != CFileException::none) throw new CFileException(nCause, lOsError);
}
