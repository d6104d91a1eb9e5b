// debug_output_native.cpp - outside Windows the debugger output goes to standard error.
#include <cstdio>

#include "framework/debug_output.h"

void AfxOutputDebugString(const char* pszText) { std::fputs(pszText != nullptr ? pszText : "", stderr); }
