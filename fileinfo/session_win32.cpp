// session_win32.cpp - the system's readings behind the session checks, and the Windows folder.
#include "fileinfo/session.h"

#include <cstring>

#include "framework/win32.h"

namespace {

const DWORD kNameBufferSize = 256;

// The variable's value, or false when it is not set or does not fit.
bool ReadVariable(const char* pszName, char (&szValue)[kNameBufferSize]) {
    const DWORD n = GetEnvironmentVariableA(pszName, szValue, kNameBufferSize);
    // A value that does not fit counts as not set.
    if (n != 0 && n < kNameBufferSize) return true;
    szValue[0] = '\0';
    return false;
}

}  // namespace

SessionReadings SystemSessionReadings() { return SessionReadings{SystemOsReadings()}; }

int IsRemoteClient() {
    char szClient[kNameBufferSize];
    char szComputer[kNameBufferSize];
    if (!ReadVariable("CLIENTNAME", szClient)) return 0;
    ReadVariable("COMPUTERNAME", szComputer);
    return IsRemoteClientName(szClient, szComputer);
}

int IsRemoteSession() { return GetSystemMetrics(SM_REMOTESESSION); }

UINT GetWindowsDirWith(const SessionReadings& readings, char* pszBuffer, UINT nSize) {
    if (pszBuffer == nullptr || nSize == 0) return 0;
    if (!IsTerminalServerNT4With(readings)) return GetWindowsDirectoryA(pszBuffer, nSize);
    const DWORD n = ExpandEnvironmentStringsA("%windir%", pszBuffer, nSize);
    if (n == 0 || n > nSize) {
        pszBuffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(std::strlen(pszBuffer));
}

UINT GetWindowsDir(char* pszBuffer, UINT nSize) { return GetWindowsDirWith(SystemSessionReadings(), pszBuffer, nSize); }
