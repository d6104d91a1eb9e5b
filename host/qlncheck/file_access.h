// file_access.h - why the --file view cannot show a file: the path checked as a file that can
// be opened and read, before its information is asked for.
#pragma once

#include <string>

// Empty when the path names a regular file that opens for reading (as the library opens it)
// and reads; else the reason: "no such file", "not a regular file" (a folder, a device, a
// pipe), "cannot be opened" or "cannot be read".
std::string FileAccessProblem(const std::string& path);
