// file_win32.cpp - CFile over a Win32 file handle.
#include "framework/file.h"
#include "framework/win32.h"

namespace {

// Codes without a case of their own become genericException; the caller still gets the exact
// system code beside the cause.
int CauseOf(DWORD dwError) {
    switch (dwError) {
        case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
        case ERROR_PATH_NOT_FOUND: return CFileException::badPath;
        case ERROR_TOO_MANY_OPEN_FILES: return CFileException::tooManyOpenFiles;
        case ERROR_ACCESS_DENIED: return CFileException::accessDenied;
        case ERROR_SHARING_VIOLATION: return CFileException::sharingViolation;
        case ERROR_LOCK_VIOLATION: return CFileException::lockViolation;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL: return CFileException::diskFull;
        default: return CFileException::genericException;
    }
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

CFile::~CFile() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
}

bool CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError) {
    Close();
    // modeRead is 0 and cannot be tested as a bit, so it is what remains when neither write flag
    // is set. modeWrite is tested first: 0x0001 gives write access only, 0x0002 gives both.
    const DWORD dwAccess = (nOpenFlags & modeWrite) ? GENERIC_WRITE
                           : (nOpenFlags & modeReadWrite) ? (GENERIC_READ | GENERIC_WRITE)
                                                          : GENERIC_READ;
    // Without shareDenyNone others may open the file for reading only, and the open fails if
    // someone already holds it for writing.
    const DWORD dwShare = (nOpenFlags & shareDenyNone) ? (FILE_SHARE_READ | FILE_SHARE_WRITE) : FILE_SHARE_READ;
    // CREATE_ALWAYS empties a file that exists; OPEN_EXISTING fails when there is none.
    const DWORD dwCreate = (nOpenFlags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE h = CreateFileA(pszFileName, dwAccess, dwShare, nullptr, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            // Taken before anything else runs, since later system calls, such as those behind the
            // string assignment, may replace the thread's last error.
            const DWORD dwError = GetLastError();
            pError->m_cause = CauseOf(dwError);
            pError->m_lOsError = static_cast<LONG>(dwError);
            pError->m_strFileName = pszFileName;
        }
        return false;
    }
    m_hFile = h;
    return true;
}

int CFile::ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG* plOsError) {
    DWORD dwRead = 0;
    *pnRead = 0;
    if (nCount == 0) return CFileException::none;
    // At the end of a file ReadFile succeeds with fewer bytes or none, so a short read is returned
    // as success and the caller must look at *pnRead.
    if (!ReadFile(m_hFile, pBuffer, nCount, &dwRead, nullptr)) {
        const DWORD dwError = GetLastError();
        *plOsError = static_cast<LONG>(dwError);
        return CauseOf(dwError);
    }
    *pnRead = dwRead;
    return CFileException::none;
}

int CFile::WriteBytes(const void* pBuffer, UINT nCount, LONG* plOsError) {
    DWORD dwWritten = 0;
    if (nCount == 0) return CFileException::none;
    if (!WriteFile(m_hFile, pBuffer, nCount, &dwWritten, nullptr)) {
        const DWORD dwError = GetLastError();
        *plOsError = static_cast<LONG>(dwError);
        return CauseOf(dwError);
    }
    // WriteFile succeeded but took only part of the data, so there is no system error to fetch and
    // a full disk is reported instead: 1000 of 4096 bytes written gives diskFull.
    if (dwWritten != nCount) {
        *plOsError = ERROR_DISK_FULL;
        return CFileException::diskFull;
    }
    return CFileException::none;
}

void CFile::Flush() {
    // WriteFile has already handed the bytes to the system; this makes the system write its cached
    // data out to the device.
    if (m_hFile != INVALID_HANDLE_VALUE) FlushFileBuffers(m_hFile);
}

void CFile::Close() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
    // The closed mark must be restored, or the destructor would close a handle value that the
    // system may have given to another object.
    m_hFile = INVALID_HANDLE_VALUE;
}
