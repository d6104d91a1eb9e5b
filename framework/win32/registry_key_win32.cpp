// registry_key_win32.cpp - CRegistryKey over the advapi32 registry calls.
#include "framework/win32/registry_key.h"

#include <vector>

// Holds one registry key handle for the object's lifetime of use: Open and Create close the handle
// already held and store a new one only on success, so a failed call leaves the object without a
// key. The value and subkey calls work on that handle and return ERROR_INVALID_HANDLE when there
// is none. Results are Win32 error codes, returned directly rather than left for GetLastError.
LONG CRegistryKey::Open(HKEY hParent, const char* pszSubKey, REGSAM samDesired) {
    Close();
    HKEY hKey = nullptr;
    const LONG lResult = RegOpenKeyExA(hParent, pszSubKey, 0, samDesired, &hKey);
    if (lResult == ERROR_SUCCESS) m_hKey = hKey;
    return lResult;
}

LONG CRegistryKey::OpenRead(HKEY hParent, const char* pszSubKey) { return Open(hParent, pszSubKey, KEY_READ); }

LONG CRegistryKey::OpenAll(HKEY hParent, const char* pszSubKey) { return Open(hParent, pszSubKey, KEY_ALL_ACCESS); }

LONG CRegistryKey::Create(HKEY hParent, const char* pszSubKey, bool* pbCreated) {
    // Runs before hParent is used, so hParent must not be the handle this object holds.
    Close();
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    const LONG lResult = RegCreateKeyExA(hParent, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                         nullptr, &hKey, &dwDisposition);
    if (lResult == ERROR_SUCCESS) m_hKey = hKey;
    // Written on failure too, as false; an existing key that was merely opened also gives false.
    if (pbCreated != nullptr) *pbCreated = lResult == ERROR_SUCCESS && dwDisposition == REG_CREATED_NEW_KEY;
    return lResult;
}

void CRegistryKey::Close() {
    if (m_hKey != nullptr) RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

LONG CRegistryKey::QueryValue(const char* pszName, DWORD* pdwType, void* pData, DWORD* pdwSize) const {
    if (m_hKey == nullptr) return ERROR_INVALID_HANDLE;
    return RegQueryValueExA(m_hKey, pszName, nullptr, pdwType, static_cast<BYTE*>(pData), pdwSize);
}

LONG CRegistryKey::QueryText(const char* pszName, DWORD nMaxBytes, CString* pText) const {
    // One spare zero past the bytes read, so that a value stored without its terminator still ends.
    std::vector<char> buffer(static_cast<size_t>(nMaxBytes) + 1, '\0');
    // The size passed leaves out the spare byte. With nMaxBytes 4, a stored "abcd" without
    // terminator fills buffer[0..3] and buffer[4] stays zero; a five-byte value gives
    // ERROR_MORE_DATA and leaves *pText untouched.
    DWORD dwSize = nMaxBytes;
    const LONG lResult = QueryValue(pszName, nullptr, buffer.data(), &dwSize);
    if (lResult == ERROR_SUCCESS) *pText = CString(buffer.data());
    return lResult;
}

LONG CRegistryKey::ReadValue(HKEY hParent, const char* pszSubKey, const char* pszName, DWORD* pdwType, void* pData,
                             DWORD* pdwSize) {
    CRegistryKey key;
    const LONG lResult = key.OpenRead(hParent, pszSubKey);
    return lResult != ERROR_SUCCESS ? lResult : key.QueryValue(pszName, pdwType, pData, pdwSize);
}

LONG CRegistryKey::SetValue(const char* pszName, DWORD dwType, const void* pData, DWORD dwSize) const {
    if (m_hKey == nullptr) return ERROR_INVALID_HANDLE;
    return RegSetValueExA(m_hKey, pszName, 0, dwType, static_cast<const BYTE*>(pData), dwSize);
}

// Callers count nIndex up from 0 until ERROR_NO_MORE_ITEMS. Both sizes are overwritten with the
// lengths returned, so they must be reset to the buffer capacities before each call.
LONG CRegistryKey::EnumValue(DWORD nIndex, char* pszName, DWORD* pdwNameSize, DWORD* pdwType, void* pData,
                             DWORD* pdwDataSize) const {
    if (m_hKey == nullptr) return ERROR_INVALID_HANDLE;
    return RegEnumValueA(m_hKey, nIndex, pszName, pdwNameSize, nullptr, pdwType, static_cast<BYTE*>(pData),
                         pdwDataSize);
}

LONG CRegistryKey::EnumKey(DWORD nIndex, char* pszName, DWORD* pdwNameSize) const {
    if (m_hKey == nullptr) return ERROR_INVALID_HANDLE;
    return RegEnumKeyExA(m_hKey, nIndex, pszName, pdwNameSize, nullptr, nullptr, nullptr, nullptr);
}

// RegDeleteKeyA refuses a key that still has subkeys, so a tree must be deleted from the bottom
// up.
LONG CRegistryKey::DeleteSubKey(const char* pszSubKey) const {
    if (m_hKey == nullptr) return ERROR_INVALID_HANDLE;
    return RegDeleteKeyA(m_hKey, pszSubKey);
}
