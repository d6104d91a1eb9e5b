// path_macro_sources_win32.cpp - what the path macros read from the system: folders, the
// registry (for reading only), the environment and INI files.
#include "fileinfo/path_macros.h"

#include <vector>

#include "fileinfo/session.h"
#include "framework/win32/registry_key.h"
#include "module/install_path.h"

namespace {

// Supplies the path macros with live system values through a table of plain functions. Folder
// readers answer with an empty string when the path does not fit, registry reads report which
// stage failed, and environment and INI reads fall back to the text or default they were given.
const UINT kFolderBufferSize = 261;
const DWORD kRegistryBufferSize = 1024;
const DWORD kIniBufferSize = 2048;

CString WindowsDir() {
    char sz[kFolderBufferSize] = {0};
    const UINT n = GetWindowsDir(sz, sizeof sz);
    return n < sizeof sz ? CString(sz) : CString();
}

CString SystemDir() {
    char sz[kFolderBufferSize] = {0};
    // On success the count leaves out the closing zero; when the buffer is too small it is the
    // size needed. So 260 is accepted, and 261 or more gives an empty string.
    const UINT n = GetSystemDirectoryA(sz, sizeof sz);
    return n < sizeof sz ? CString(sz) : CString();
}

CString TempDir() {
    char sz[kFolderBufferSize] = {0};
    const DWORD n = GetTempPathA(sizeof sz, sz);
    return n < sizeof sz ? CString(sz) : CString();
}

HKEY RootKey(PathMacroRoot root) {
    switch (root) {
        case kMacroRootCurrentUser: return HKEY_CURRENT_USER;
        case kMacroRootClassesRoot: return HKEY_CLASSES_ROOT;
        case kMacroRootUsers: return HKEY_USERS;
        default: return HKEY_LOCAL_MACHINE;
    }
}

PathMacroRegResult ReadRegistry(PathMacroRoot root, const char* pszKey, const char* pszValue, CString* pstrText) {
    CRegistryKey key;
    // Any failure to open counts as a missing key, which ExpandFixedValue turns into "%NOTFOUND%";
    // a missing value gives empty text there.
    if (key.OpenRead(RootKey(root), pszKey) != ERROR_SUCCESS) return kMacroRegKeyMissing;
    if (key.QueryText(pszValue, kRegistryBufferSize, pstrText) != ERROR_SUCCESS) return kMacroRegValueMissing;
    return kMacroRegRead;
}

CString ExpandEnvironment(const char* pszText) {
    // Asked at its full size, so that a long value is cut by the expansion limit and not lost.
    std::vector<char> buffer(kFolderBufferSize);
    for (int nTry = 0; nTry < 3; ++nTry) {
        const DWORD n = ExpandEnvironmentStringsA(pszText, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return CString(pszText);
        // The count includes the closing zero, so equality still fits. With 261 bytes, a count of
        // 300 leads to a retry with 301.
        if (n <= buffer.size()) return CString(buffer.data());
        buffer.assign(n + 1, '\0');
    }
    return CString(pszText);
}

CString ReadIni(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault) {
    char szEntry[kIniBufferSize] = {0};
    GetPrivateProfileStringA(pszSection, pszKey, pszDefault, szEntry, sizeof szEntry, pszFile);
    szEntry[kIniBufferSize - 1] = '\0';
    return CString(szEntry);
}

}  // namespace

PathMacroSources SystemPathMacroSources() {
    // Order matters: the first four share one signature, so swapped entries would still compile.
    return PathMacroSources{&WindowsDir, &SystemDir, &TempDir, &GetInstallPath, &ReadRegistry, &ExpandEnvironment,
                            &ReadIni};
}
