// test_support.h - helpers the tests share: build paths as Windows paths, reading back the
// host's log receivers, and catching the system debugger output.
#pragma once

#include <string>
#include <vector>

// A path below the build folder (given with forward slashes), as a Windows path (Z:\...).
std::string BuildPath(const std::string& relative);
// A path below the source folder, as a Windows path.
std::string SourcePath(const std::string& relative);
// A Unix path (as the shell knows it) as a Windows path.
std::string WindowsPathOf(const std::string& unixPath);

// Points the host's log receivers at a fresh file for the life of this object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // Lines received so far, each "RECEIVER: text".
    std::vector<std::string> Lines() const;
    // Lines received so far, without the receiver tag.
    std::vector<std::string> Texts() const;

private:
    std::string m_path;
};

// Collects what this process writes to the system debugger output (OutputDebugString) while
// it lives. The pieces are caught inside the process and go no further.
class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    // Everything received so far, the pieces joined in order.
    std::string Text();
    // The pieces received so far, one per OutputDebugString call, in order.
    std::vector<std::string> Pieces();

private:
    struct Impl;
    Impl* m_pImpl;
};
