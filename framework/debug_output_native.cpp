// debug_output_native.cpp - outside Windows the debugger output goes to standard error.
#include <cstdio>

#include "framework/debug_output.h"

void WriteSystemDebugOutput(const char* pszText) { std::fputs(pszText, stderr); }
