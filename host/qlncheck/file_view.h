// file_view.h - the stand-in host's view of one file: its kind and its FILEINFO record.
#pragma once

#include <string>

// The file's kind, result, flags and every field, as one JSON document on one line after its
// head (json_text.h): texts converted from the ANSI code page to UTF-8, each present only
// when its bit is set.
std::string FileInfoJson(const std::string& path);
// The same as "name: value" lines.
std::string FileInfoText(const std::string& path);
