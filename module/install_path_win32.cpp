// install_path_win32.cpp - reads the install folder from the registry.
#include "module/install_path.h"

#include "framework/win32/registry_key.h"

CString GetInstallPath() {
    CRegistryKey key;
    if (key.OpenRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvanta\\Quillon") != ERROR_SUCCESS) return CString();
    // One spare zero byte past the 1024 read, so that a value without a terminator still ends.
    char szPath[1024 + 1] = {0};
    DWORD dwSize = 1024;
    if (key.QueryValue("InstallPath", nullptr, szPath, &dwSize) != ERROR_SUCCESS) return CString();
    return CString(szPath);
}
