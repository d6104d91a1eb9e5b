// debug_output.h - the system debugger output stream (OutputDebugString).
#pragma once

void AfxOutputDebugString(const char* pszText);
