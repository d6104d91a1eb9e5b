// session_win32.cpp - the system's readings behind the session checks, and the Windows folder.
#include "fileinfo/session.h"

#include <cstring>

#include "framework/win32.h"

namespace {

const DWORD kNameBufferSize = 256;

// The variable's value in the ANSI code page, or false when it is not set or does not fit
// (a value that does not fit counts as not set). It is read as UTF-16 and converted: Wine's
// GetEnvironmentVariableA hands out as many bytes as the value has characters, so that a
// double-byte value comes cut short. Windows 9x lacks the wide call; its ANSI one is whole.
bool ReadVariable(const char* pszName, char (&szValue)[kNameBufferSize]) {
    szValue[0] = '\0';
    WCHAR szWideName[64];
    WCHAR szWide[kNameBufferSize];
    if (MultiByteToWideChar(CP_ACP, 0, pszName, -1, szWideName, 64) == 0) return false;
    SetLastError(NO_ERROR);
    const DWORD nWide = GetEnvironmentVariableW(szWideName, szWide, kNameBufferSize);
    if (nWide == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
        const DWORD n = GetEnvironmentVariableA(pszName, szValue, kNameBufferSize);
        if (n != 0 && n < kNameBufferSize) return true;
        szValue[0] = '\0';
        return false;
    }
    if (nWide == 0 || nWide >= kNameBufferSize) return false;
    if (WideCharToMultiByte(CP_ACP, 0, szWide, -1, szValue, kNameBufferSize, nullptr, nullptr) != 0) return true;
    szValue[0] = '\0';
    return false;
}

}  // namespace

SessionReadings SystemSessionReadings() { return SessionReadings{SystemOsReadings()}; }

int IsRemoteClient() {
    char szClient[kNameBufferSize];
    char szComputer[kNameBufferSize];
    if (!ReadVariable("CLIENTNAME", szClient) || !ReadVariable("COMPUTERNAME", szComputer)) return 0;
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
