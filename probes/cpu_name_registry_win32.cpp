// cpu_name_registry_win32.cpp - the system registry behind the processor naming: the
// processor name string and the override values.
#include <vector>

#include "framework/win32/registry_key.h"
#include "probes/cpu_name.h"

namespace {

const char kProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
const char kOverrideKey[] = "SOFTWARE\\Orvanta\\QLWDATA";

// The bytes up to the first NUL, or all nSize of them.
CString TextOf(const char* pch, DWORD nSize) {
    DWORD n = 0;
    while (n < nSize && pch[n] != '\0') ++n;
    return CString(pch, static_cast<int>(n));
}

bool ReadSystemProcessorName(CString* pText) {
    CRegistryKey key;
    if (key.OpenRead(HKEY_LOCAL_MACHINE, kProcessorKey) != ERROR_SUCCESS) return false;
    DWORD dwType = 0, dwSize = 0;
    if (key.QueryValue("ProcessorNameString", &dwType, nullptr, &dwSize) != ERROR_SUCCESS) return false;
    // One more byte than the value, zeroed, so that a value stored without its NUL ends.
    std::vector<char> buffer(static_cast<size_t>(dwSize) + 1, '\0');
    if (key.QueryValue("ProcessorNameString", &dwType, buffer.data(), &dwSize) != ERROR_SUCCESS) return false;
    if (dwType != REG_SZ) return false;
    *pText = TextOf(buffer.data(), dwSize);
    return true;
}

bool ReadSystemOverride(const char* pszName, CString* pText) {
    CRegistryKey key;
    return key.OpenRead(HKEY_LOCAL_MACHINE, kOverrideKey) == ERROR_SUCCESS &&
           key.QueryText(pszName, kCpuOverrideSize, pText) == ERROR_SUCCESS;
}

}  // namespace

CpuNameRegistry SystemCpuNameRegistry() { return CpuNameRegistry{&ReadSystemProcessorName, &ReadSystemOverride}; }
