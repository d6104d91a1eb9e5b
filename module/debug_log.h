// debug_log.h - debug log lines and message log values, handed to the host.
#pragma once

// One line, without a line end, to the core library's "QLCMOutputLogDebug"; when the core
// library cannot be loaded, to the host executable's "OutputLogDebug". Each line loads and
// releases the library anew. Nonzero when a library was loaded and released.
int WriteDebugLog(const char* pszLine);

// A line with figures, formatted with printf rules and cut to kDebugLogLineSize - 1 bytes.
const int kDebugLogLineSize = 256;
int WriteDebugLogFormat(const char* pszFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// One value to the host executable's "MessageLog"; the release result, 0 when unreachable.
int WriteMessageLog(int nValue);

// Where debug log lines go instead of the host's receivers, for the benchmark that times the
// module's own work apart from the calls it must make (null: the receivers again). The
// writer's result is WriteDebugLog's. Returns the writer it replaces (null for the receivers).
typedef int (*PFN_DEBUGLOGWRITER)(const char* pszLine);
PFN_DEBUGLOGWRITER SetDebugLogWriter(PFN_DEBUGLOGWRITER pfnWriter);
