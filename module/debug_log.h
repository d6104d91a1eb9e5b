// debug_log.h - debug log lines and message log values, handed to the host.
#pragma once

// One line, without a line end, to the core library's "QLCMOutputLogDebug"; when the core
// library cannot be loaded, to the host executable's "OutputLogDebug". Each line loads and
// releases the library anew. Nonzero when a library was loaded and released.
int WriteDebugLog(const char* pszLine);

// One value to the host executable's "MessageLog"; the release result, 0 when unreachable.
int WriteMessageLog(int nValue);
