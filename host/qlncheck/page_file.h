// page_file.h - a file written whole or not at all: the bytes go to a temporary file in the
// target's folder, which is renamed onto the target once every byte is written.
#pragma once

#include <string>

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // A temporary file not committed is removed.
    ~ReplacingFile();

    // Makes the temporary file beside path. False, with one line in *pError, when the folder
    // does not exist or refuses it, or when path names a folder.
    bool Begin(const std::string& path, std::string* pError);
    // Writes the bytes to the temporary file and renames it onto the target. False, with one
    // line in *pError, when either fails; the temporary file is then removed and the target
    // is as it was.
    bool Commit(const std::string& bytes, std::string* pError);

private:
    std::string m_path;
    std::string m_temporary;
};

// The local date and time as "YYYY-MM-DD HH:MM:SS".
std::string LocalTimeText();
