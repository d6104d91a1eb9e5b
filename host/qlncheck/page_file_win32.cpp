// page_file_win32.cpp - the temporary file and its rename, and the local time.
#include "host/qlncheck/page_file.h"

#include <cstdio>

#include "framework/win32.h"
#include "framework/win32/file_handle.h"

namespace {

// The folder that will hold the temporary file. "page.html" gives ".", "out\\page.html" gives
// "out", and "C:\\page.html" gives "C:\\": the separator stays there because "C:" alone means the
// drive's current directory.
std::string Folder(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    if (cut == 0 || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);  // a root
    return path.substr(0, cut);
}

std::string ErrorText(const std::string& what, DWORD dwError) {
    return what + " (error " + std::to_string(dwError) + ")";
}

}  // namespace

// A non-empty m_temporary is the only mark of a file still to be removed. Begin sets it, and the
// failing returns of Commit leave it set, so their cleanup happens here.
ReplacingFile::~ReplacingFile() {
    if (!m_temporary.empty()) DeleteFileA(m_temporary.c_str());
}

bool ReplacingFile::Begin(const std::string& path, std::string* pError) {
    const DWORD dwAttributes = GetFileAttributesA(path.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        *pError = "cannot write " + path + ": it is a folder";
        return false;
    }
    const std::string folder = Folder(path);
    char szTemporary[MAX_PATH];
    // Under Wine the call may name a file it could not make: the file must be there.
    if (GetTempFileNameA(folder.c_str(), "qln", 0, szTemporary) == 0 ||
        GetFileAttributesA(szTemporary) == INVALID_FILE_ATTRIBUTES) {
        *pError = ErrorText("cannot write " + path + ": cannot create a file in " + folder, GetLastError());
        return false;
    }
    m_path = path;
    m_temporary = szTemporary;
    return true;
}

bool ReplacingFile::Commit(const std::string& bytes, std::string* pError) {
    {
        // The block ends the life of file before the rename below.
        CFileHandle file;
        if (!file.Open(m_temporary.c_str(), GENERIC_WRITE, 0, TRUNCATE_EXISTING)) {
            *pError = ErrorText("cannot write " + m_path + " (its temporary file " + m_temporary + ")", GetLastError());
            return false;
        }
        const size_t kChunk = size_t(1) << 20;
        // A DWORD count cannot hold every size_t, so the bytes go out in pieces of at most 1 MiB:
        // 2.5 MiB takes three writes. Empty bytes skip the loop and leave an empty file.
        for (size_t at = 0; at < bytes.size(); at += kChunk) {
            const DWORD nCount = static_cast<DWORD>(bytes.size() - at < kChunk ? bytes.size() - at : kChunk);
            if (!file.Write(bytes.data() + at, nCount)) {
                *pError = ErrorText("cannot write " + m_path, GetLastError());
                return false;
            }
        }
        if (!FlushFileBuffers(file.Handle())) {
            *pError = ErrorText("cannot write " + m_path, GetLastError());
            return false;
        }
    }
    // Both names lie in one folder, so this is a rename within a volume. Without
    // MOVEFILE_REPLACE_EXISTING it would fail whenever the target exists.
    if (!MoveFileExA(m_temporary.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        *pError = ErrorText("cannot write " + m_path, GetLastError());
        return false;
    }
    // The temporary name no longer exists, so the destructor must have nothing to delete.
    m_temporary.clear();
    return true;
}

std::string LocalTimeText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return sz;
}
