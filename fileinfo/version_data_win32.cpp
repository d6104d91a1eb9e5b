// version_data_win32.cpp - the system's version calls behind CVersionData.
#include "fileinfo/version_data.h"
#include "framework/win32.h"

namespace {

// Wraps the Windows version calls in functions with the signatures VersionReadings holds, so that
// CVersionData reaches them through pointers.
DWORD SystemGetSize(const char* pszPath) {
    DWORD dwHandle = 0;
    return GetFileVersionInfoSizeA(pszPath, &dwHandle);
}

int SystemGetData(const char* pszPath, DWORD nSize, void* pData) {
    return GetFileVersionInfoA(pszPath, 0, nSize, pData) ? 1 : 0;
}

int SystemQuery(const void* pData, const char* pszSubBlock, const void** ppValue, UINT* pnLength) {
    void* pValue = nullptr;
    UINT nLength = 0;
    // The locals leave the caller's outputs untouched on failure. The value found lies inside
    // pData and is valid only as long as that block.
    if (!VerQueryValueA(pData, pszSubBlock, &pValue, &nLength)) return 0;
    *ppValue = pValue;
    *pnLength = nLength;
    return 1;
}

}  // namespace

VersionReadings SystemVersionReadings() { return VersionReadings{&SystemGetSize, &SystemGetData, &SystemQuery}; }
