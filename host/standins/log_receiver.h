// log_receiver.h - what the host's log receivers do with a line: append it, tagged with the
// receiver's name, to the file named by the environment variable QLN_LOG_FILE (when set).
//
// Uses Win32 calls only: the host executable is also loaded as a library, where its C
// runtime is never started.
#pragma once

void RecordLogLine(const char* pszReceiver, const char* pszLine);
