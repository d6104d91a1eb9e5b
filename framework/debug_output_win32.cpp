// debug_output_win32.cpp - writes to the debugger output, whether or not anyone listens.
#include "framework/debug_output.h"
#include "framework/win32.h"

void WriteSystemDebugOutput(const char* pszText) { OutputDebugStringA(pszText); }
