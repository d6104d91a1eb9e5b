// debug_log_format.cpp - debug log lines with figures, formatted on the stack.
#include <cstdarg>
#include <cstdio>

#include "module/debug_log.h"

int WriteDebugLogFormat(const char* pszFormat, ...) {
    char szLine[kDebugLogLineSize];
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vsnprintf(szLine, sizeof szLine, pszFormat, args);
    va_end(args);
    if (n < 0) szLine[0] = '\0';
    return WriteDebugLog(szLine);
}
