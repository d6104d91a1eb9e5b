// log_receiver.cpp - appends received log lines to the file the tests read.
#include "host/standins/log_receiver.h"

#include "framework/win32.h"

// Writes one "receiver: line" record per call, opening and closing the file each time, so no
// handle or other state lives between calls. A null line still leaves the tag and the newline.
void RecordLogLine(const char* pszReceiver, const char* pszLine) {
    char szPath[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("QLN_LOG_FILE", szPath, sizeof szPath);
    // 0 means unset or empty; for a path that does not fit, the call returns the size it needs,
    // which is at least MAX_PATH.
    if (n == 0 || n >= sizeof szPath) return;
    HANDLE hFile = CreateFileA(szPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return;
    DWORD dwWritten;
    WriteFile(hFile, pszReceiver, lstrlenA(pszReceiver), &dwWritten, nullptr);
    WriteFile(hFile, ": ", 2, &dwWritten, nullptr);
    if (pszLine != nullptr) WriteFile(hFile, pszLine, lstrlenA(pszLine), &dwWritten, nullptr);
    WriteFile(hFile, "\n", 1, &dwWritten, nullptr);
    CloseHandle(hFile);
}
