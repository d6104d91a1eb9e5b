// file_access_win32.cpp - the --file view's path check, through the file and find owners.
#include "host/qlncheck/file_access.h"

#include "framework/win32.h"
#include "framework/win32/file_handle.h"
#include "framework/win32/find_handle.h"

std::string FileAccessProblem(const std::string& path) {
    const DWORD dwAttributes = GetFileAttributesA(path.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        // Under Wine a pipe, socket or device has no attributes, though its folder lists it;
        // opening it to find out could wait for a writer for ever.
        WIN32_FIND_DATAA data;
        CFindHandle find;
        const bool bListed = path.find_first_of("*?") == std::string::npos && find.First(path.c_str(), &data);
        return bListed ? "not a regular file" : "no such file";
    }
    if ((dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "not a regular file";
    CFileHandle file;
    if (!file.OpenRead(path.c_str())) return "cannot be opened";
    if (GetFileType(file.Handle()) != FILE_TYPE_DISK) return "not a regular file";
    char ch = 0;
    DWORD dwRead = 0;
    if (!ReadFile(file.Handle(), &ch, 1, &dwRead, nullptr)) return "cannot be read";
    return std::string();
}
