// registry_key.h - CRegistryKey: an open registry key that closes itself.
#pragma once

#include "framework/string.h"
#include "framework/win32.h"

class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // RegOpenKeyExA with KEY_READ, or KEY_ALL_ACCESS; the Win32 result code.
    LONG OpenRead(HKEY hParent, const char* pszSubKey);
    LONG OpenAll(HKEY hParent, const char* pszSubKey);
    // RegCreateKeyExA with KEY_ALL_ACCESS; *pbCreated (when given) tells whether it is new.
    LONG Create(HKEY hParent, const char* pszSubKey, bool* pbCreated = nullptr);
    void Close();
    bool IsOpen() const { return m_hKey != nullptr; }
    HKEY Handle() const { return m_hKey; }

    // RegQueryValueExA: *pdwSize in, the buffer's size; out, the value's size.
    LONG QueryValue(const char* pszName, DWORD* pdwType, void* pData, DWORD* pdwSize) const;
    // The value, whatever its type, read into nMaxBytes bytes, as text: its bytes up to the
    // first zero, or all of them. The Win32 result (ERROR_MORE_DATA for a value that needs more);
    // *pText is set on success only.
    LONG QueryText(const char* pszName, DWORD nMaxBytes, CString* pText) const;
    // Opens hParent\\pszSubKey for reading, queries one value and closes the key again.
    static LONG ReadValue(HKEY hParent, const char* pszSubKey, const char* pszName, DWORD* pdwType, void* pData,
                          DWORD* pdwSize);
    LONG SetValue(const char* pszName, DWORD dwType, const void* pData, DWORD dwSize) const;
    // RegEnumValueA / RegEnumKeyExA at nIndex: *pdwNameSize in, the name buffer's size
    // (terminator included); out, the name's length.
    LONG EnumValue(DWORD nIndex, char* pszName, DWORD* pdwNameSize, DWORD* pdwType, void* pData,
                   DWORD* pdwDataSize) const;
    LONG EnumKey(DWORD nIndex, char* pszName, DWORD* pdwNameSize) const;
    // RegDeleteKeyA of a direct subkey (which must have no subkeys itself).
    LONG DeleteSubKey(const char* pszSubKey) const;

private:
    LONG Open(HKEY hParent, const char* pszSubKey, REGSAM samDesired);
    HKEY m_hKey = nullptr;
};
