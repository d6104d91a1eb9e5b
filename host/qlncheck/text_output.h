// text_output.h - writing the module's code page 932 texts to a terminal as UTF-8.
#pragma once

#include <string>

std::string Cp932ToUtf8(const char* pszText);
// The same for texts in the system's ANSI code page (version texts as the system hands them).
std::string AnsiToUtf8(const char* pszText);
