// session_win32.cpp - the system's readings behind the session checks, and the Windows folder.
#include "fileinfo/session.h"

#include <cstring>

#include "framework/win32/registry_key.h"
#include "module/os_version.h"

namespace {

const DWORD kNameBufferSize = 256;
const DWORD kSuiteBufferSize = 512;

int ReadSystemProductSuite(char* pBuffer, DWORD nSize) {
    DWORD dwSize = nSize;
    const char* const pszKey = "System\\CurrentControlSet\\Control\\ProductOptions";
    return CRegistryKey::ReadValue(HKEY_LOCAL_MACHINE, pszKey, "ProductSuite", nullptr, pBuffer, &dwSize) == ERROR_SUCCESS ? 1 : 0;
}

// The variable's value, or false when it is not set or does not fit.
bool ReadVariable(const char* pszName, char (&szValue)[kNameBufferSize]) {
    const DWORD n = GetEnvironmentVariableA(pszName, szValue, kNameBufferSize);
    // A value that does not fit counts as not set.
    if (n != 0 && n < kNameBufferSize) return true;
    szValue[0] = '\0';
    return false;
}

}  // namespace

SessionReadings SystemSessionReadings() { return SessionReadings{&ReadSystemProductSuite}; }

int IsRemoteClient() {
    char szClient[kNameBufferSize];
    char szComputer[kNameBufferSize];
    if (!ReadVariable("CLIENTNAME", szClient)) return 0;
    ReadVariable("COMPUTERNAME", szComputer);
    return IsRemoteClientName(szClient, szComputer);
}

int IsRemoteSession() { return GetSystemMetrics(SM_REMOTESESSION); }

int IsTerminalServerNT4() {
    if (!IsNtMajor(4) || !IsNtServer()) return 0;
    // One spare zero past the 512 read, so that a value without its terminator still ends.
    char szSuite[kSuiteBufferSize + 1];
    std::memset(szSuite, 0, sizeof szSuite);
    if (!ReadProductSuite(szSuite, kSuiteBufferSize)) return 0;
    return IsTerminalServerSuite(szSuite, kSuiteBufferSize);
}

UINT GetWindowsDir(char* pszBuffer, UINT nSize) {
    if (pszBuffer == nullptr || nSize == 0) return 0;
    if (!IsTerminalServerNT4()) return GetWindowsDirectoryA(pszBuffer, nSize);
    const DWORD n = ExpandEnvironmentStringsA("%windir%", pszBuffer, nSize);
    if (n == 0 || n > nSize) {
        pszBuffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(std::strlen(pszBuffer));
}
