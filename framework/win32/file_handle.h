// file_handle.h - CFileHandle: a Win32 file handle that closes itself.
#pragma once

#include "framework/win32.h"

class CFileHandle {
public:
    CFileHandle() = default;
    explicit CFileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~CFileHandle() { Close(); }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    // CreateFileA of an existing file, read-only, shared for reading (and writing when
    // bShareWrite); false when it cannot be opened.
    bool OpenRead(const char* pszPath, bool bShareWrite = false);
    // CreateFileA with the caller's arguments; the handle is kept when valid.
    bool Open(const char* pszPath, DWORD dwAccess, DWORD dwShare, DWORD dwCreation);
    void Close();
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return m_hFile; }
    // Gives up ownership; the caller closes the handle.
    HANDLE Detach();

    // ReadFile of up to nCount bytes; the count read, 0 at the end or on failure.
    DWORD Read(void* pBuffer, DWORD nCount) const;
    // Reads exactly nCount bytes at dwOffset; false when the file does not hold them.
    bool ReadAt(DWORD dwOffset, void* pBuffer, DWORD nCount) const;
    // Reads up to nCount bytes at dwOffset; the count read (short at the end, 0 on failure).
    DWORD ReadUpTo(DWORD dwOffset, void* pBuffer, DWORD nCount) const;
    bool Write(const void* pBuffer, DWORD nCount) const;
    // The file's size (low 32 bits; *pdwHigh the high ones when given); 0xFFFFFFFF on failure.
    DWORD Size(DWORD* pdwHigh = nullptr) const;
    // The whole size; false only when the query fails (a low part of 0xFFFFFFFF is a size).
    bool Size64(ULONGLONG* pqwSize) const;
    // GetFileTime's last-write time (UTC); false on failure.
    bool LastWriteTime(FILETIME* pTime) const;

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
