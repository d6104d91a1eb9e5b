// machine_tables_win32.cpp - Wine detection and the firmware table call.
#include "host/qlncheck/machine_tables.h"

#include "framework/win32.h"

namespace {

// Looks up exports by name at run time, so the program still starts on systems that lack them.
// GetModuleHandleA finds only modules already loaded and adds no reference, so nothing has to be
// freed. Both public functions rest on this lookup, and a null result means the export is absent.
FARPROC ProcOf(const char* pszModule, const char* pszName) {
    HMODULE hModule = GetModuleHandleA(pszModule);
    return hModule != nullptr ? GetProcAddress(hModule, pszName) : nullptr;
}

}  // namespace

bool IsRunningOnWine() { return ProcOf("ntdll.dll", "wine_get_version") != nullptr; }

bool ReadFirmwareSmbios(std::vector<SmbiosTable::Byte>* pData) {
    // Windows XP x64 / Vista and later only: looked up, not imported.
    typedef UINT(WINAPI * PFN_GETSYSTEMFIRMWARETABLE)(DWORD, DWORD, PVOID, DWORD);
    const auto pfnGet = reinterpret_cast<PFN_GETSYSTEMFIRMWARETABLE>(
        reinterpret_cast<void*>(ProcOf("kernel32.dll", "GetSystemFirmwareTable")));
    if (pfnGet == nullptr) return false;
    const DWORD kRsmb = ('R' << 24) | ('S' << 16) | ('M' << 8) | 'B';
    const UINT nSize = pfnGet(kRsmb, 0, nullptr, 0);
    if (nSize == 0) return false;
    pData->assign(nSize, 0);
    const UINT nRead = pfnGet(kRsmb, 0, pData->data(), nSize);
    // A result above nSize is the size needed, not bytes written, as when the table grew between
    // the two calls.
    if (nRead == 0 || nRead > nSize) return false;
    pData->resize(nRead);
    return true;
}
