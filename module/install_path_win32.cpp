// install_path_win32.cpp - reads the install folder from the registry.
#include "module/install_path.h"

#include "framework/win32.h"

CString GetInstallPath() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvanta\\Quillon", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    // One spare zero byte past the 1024 read, so that a value without a terminator still ends.
    char szPath[1024 + 1] = {0};
    DWORD dwSize = 1024;
    const LONG lResult = RegQueryValueExA(hKey, "InstallPath", nullptr, nullptr, reinterpret_cast<BYTE*>(szPath), &dwSize);
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS) return CString();
    return CString(szPath);
}
