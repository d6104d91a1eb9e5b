// install_path_win32.cpp - reads the install folder from the registry.
#include "module/install_path.h"

#include "framework/win32/registry_key.h"

CString GetInstallPath() {
    CRegistryKey key;
    CString strPath;
    if (key.OpenRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvanta\\Quillon") != ERROR_SUCCESS ||
        key.QueryText("InstallPath", 1024, &strPath) != ERROR_SUCCESS)
        return CString();
    return strPath;
}
