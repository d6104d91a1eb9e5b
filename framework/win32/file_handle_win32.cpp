// file_handle_win32.cpp - CFileHandle over CreateFileA, ReadFile and CloseHandle.
#include "framework/win32/file_handle.h"

// Keeps one file handle, with INVALID_HANDLE_VALUE meaning closed; reads, writes and size queries
// on a closed file fail without a system call. Opening first closes the file held before, so a
// failed open leaves nothing open. Positioned reads move the handle's own file pointer, so a later
// Read or Write carries on from where they stopped.
bool CFileHandle::OpenRead(const char* pszPath, bool bShareWrite) {
    const DWORD dwShare = FILE_SHARE_READ | (bShareWrite ? FILE_SHARE_WRITE : 0);
    return Open(pszPath, GENERIC_READ, dwShare, OPEN_EXISTING);
}

bool CFileHandle::Open(const char* pszPath, DWORD dwAccess, DWORD dwShare, DWORD dwCreation) {
    Close();
    m_hFile = CreateFileA(pszPath, dwAccess, dwShare, nullptr, dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

void CFileHandle::Close() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

HANDLE CFileHandle::Detach() {
    const HANDLE hFile = m_hFile;
    m_hFile = INVALID_HANDLE_VALUE;
    return hFile;
}

DWORD CFileHandle::Read(void* pBuffer, DWORD nCount) const {
    DWORD dwRead = 0;
    if (m_hFile == INVALID_HANDLE_VALUE || !ReadFile(m_hFile, pBuffer, nCount, &dwRead, nullptr)) return 0;
    return dwRead;
}

bool CFileHandle::ReadAt(DWORD dwOffset, void* pBuffer, DWORD nCount) const {
    if (m_hFile == INVALID_HANDLE_VALUE) return false;
    if (SetFilePointer(m_hFile, static_cast<LONG>(dwOffset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return false;
    DWORD dwTotal = 0;
    // ReadFile may deliver less than asked, so the rest is requested again: with 10 bytes wanted
    // and 6 read, the next call asks for 4 at pBuffer + 6. An nCount of 0 succeeds after the seek
    // alone.
    while (dwTotal < nCount) {
        const DWORD dwRead = Read(static_cast<char*>(pBuffer) + dwTotal, nCount - dwTotal);
        if (dwRead == 0) return false;
        dwTotal += dwRead;
    }
    return true;
}

DWORD CFileHandle::ReadUpTo(DWORD dwOffset, void* pBuffer, DWORD nCount) const {
    if (m_hFile == INVALID_HANDLE_VALUE) return 0;
    if (SetFilePointer(m_hFile, static_cast<LONG>(dwOffset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        return 0;
    DWORD dwTotal = 0;
    while (dwTotal < nCount) {
        const DWORD dwRead = Read(static_cast<char*>(pBuffer) + dwTotal, nCount - dwTotal);
        // The end of the file and a failed read both stop here, keeping the bytes already
        // gathered.
        if (dwRead == 0) break;
        dwTotal += dwRead;
    }
    return dwTotal;
}

bool CFileHandle::Write(const void* pBuffer, DWORD nCount) const {
    DWORD dwWritten = 0;
    // A partial write counts as failure, though its bytes may already be in the file.
    return m_hFile != INVALID_HANDLE_VALUE && WriteFile(m_hFile, pBuffer, nCount, &dwWritten, nullptr) &&
           dwWritten == nCount;
}

DWORD CFileHandle::Size(DWORD* pdwHigh) const {
    DWORD dwHigh = 0;
    const DWORD dwLow = m_hFile == INVALID_HANDLE_VALUE ? INVALID_FILE_SIZE : GetFileSize(m_hFile, &dwHigh);
    if (pdwHigh != nullptr) *pdwHigh = dwHigh;
    return dwLow;
}

bool CFileHandle::Size64(ULONGLONG* pqwSize) const {
    if (m_hFile == INVALID_HANDLE_VALUE) return false;
    DWORD dwHigh = 0;
    // Cleared so that an old error cannot be mistaken for a failure below: a file of 0x1FFFFFFFF
    // bytes has the low part 0xFFFFFFFF, the same value as INVALID_FILE_SIZE.
    SetLastError(NO_ERROR);
    const DWORD dwLow = GetFileSize(m_hFile, &dwHigh);
    if (dwLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    *pqwSize = static_cast<ULONGLONG>(dwHigh) << 32 | dwLow;
    return true;
}

bool CFileHandle::LastWriteTime(FILETIME* pTime) const {
    return m_hFile != INVALID_HANDLE_VALUE && GetFileTime(m_hFile, nullptr, nullptr, pTime) != 0;
}
