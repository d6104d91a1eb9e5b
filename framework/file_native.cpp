// file_native.cpp - CFile over a C stream, for builds outside Windows. The handle member
// holds the FILE*; paths are the host system's.
#include <cerrno>
#include <cstdio>

#include "framework/file.h"

namespace {

std::FILE* StreamOf(void* hFile) { return static_cast<std::FILE*>(hFile); }

int CauseOf(int nErrno) {
    switch (nErrno) {
        case ENOENT: return CFileException::fileNotFound;
        case ENOTDIR: return CFileException::badPath;
        case EMFILE: return CFileException::tooManyOpenFiles;
        case EACCES: return CFileException::accessDenied;
        case ENOSPC: return CFileException::diskFull;
        default: return CFileException::genericException;
    }
}

}  // namespace

CFile::CFile() : m_hFile(nullptr) {}

CFile::~CFile() {
    if (m_hFile != nullptr) std::fclose(StreamOf(m_hFile));
}

bool CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError) {
    // An object that is already open lets go of its old stream first; if the new open fails, it is
    // left closed.
    Close();
    // modeCreate creates or empties the file; without it a writable open uses r+b, which needs an
    // existing file and keeps its contents. So 0x1001 gives wb, 0x1002 gives w+b and 0x0002 gives
    // r+b. The sharing flag has no effect here.
    const char* pszMode = (nOpenFlags & modeCreate) ? ((nOpenFlags & modeReadWrite) ? "w+b" : "wb")
                          : (nOpenFlags & (modeWrite | modeReadWrite)) ? "r+b"
                                                                       : "rb";
    std::FILE* pStream = std::fopen(pszFileName, pszMode);
    if (pStream == nullptr) {
        if (pError != nullptr) {
            // errno is read before the file name is stored, because that assignment may call
            // library functions that change it.
            pError->m_cause = CauseOf(errno);
            pError->m_lOsError = errno;
            pError->m_strFileName = pszFileName;
        }
        return false;
    }
    m_hFile = pStream;
    return true;
}

int CFile::ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG* plOsError) {
    *pnRead = 0;
    if (nCount == 0) return CFileException::none;
    // A closed file fails without setting *plOsError, so the exception thrown by CFile::Read
    // carries the 0 it started with.
    if (m_hFile == nullptr) return CFileException::genericException;
    const size_t n = std::fread(pBuffer, 1, nCount, StreamOf(m_hFile));
    // A short count alone is the end of the file, not a failure: asking for 100 bytes with 30 left
    // returns none and reports 30.
    if (n < nCount && std::ferror(StreamOf(m_hFile))) {
        *plOsError = errno;
        return CauseOf(errno);
    }
    *pnRead = static_cast<UINT>(n);
    return CFileException::none;
}

int CFile::WriteBytes(const void* pBuffer, UINT nCount, LONG* plOsError) {
    if (nCount == 0) return CFileException::none;
    if (m_hFile == nullptr) return CFileException::genericException;
    if (std::fwrite(pBuffer, 1, nCount, StreamOf(m_hFile)) != nCount) {
        *plOsError = errno;
        return CauseOf(errno);
    }
    return CFileException::none;
}

void CFile::Flush() {
    if (m_hFile != nullptr) std::fflush(StreamOf(m_hFile));
}

void CFile::Close() {
    if (m_hFile != nullptr) std::fclose(StreamOf(m_hFile));
    // Marks the file closed, so that a second Close or the destructor does not close the stream
    // again.
    m_hFile = nullptr;
}
