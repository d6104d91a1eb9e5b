// reg_tree_win32.cpp - the registry tree routines over CRegistryKey.
#include "fileinfo/reg_tree.h"

#include <vector>

#include "fileinfo/reg_path.h"
#include "framework/no_throw.h"
#include "framework/win32/registry_key.h"

namespace {

const DWORD kNameSize = 1024 + 1;  // 1024 characters and the terminator
const DWORD kDataSize = 4096;

LONG SystemDeleteKey(HKEY hParent, const char* pszSubKey) { return RegDeleteKeyA(hParent, pszSubKey); }

// The copy; *pbWhole tells whether the destination was created and got every value and
// subkey of the source.
LONG CopyTree(HKEY hDestRoot, const char* pszDestPath, HKEY hSourceRoot, const char* pszSourcePath, bool* pbWhole) {
    *pbWhole = false;
    CRegistryKey source;
    const LONG lOpen = source.OpenAll(hSourceRoot, pszSourcePath);
    if (lOpen != ERROR_SUCCESS) return lOpen;
    CRegistryKey dest;
    bool bCreated = false;
    if (dest.Create(hDestRoot, pszDestPath, &bCreated) != ERROR_SUCCESS || !bCreated) return ERROR_SUCCESS;

    bool bWhole = true;
    char szName[kNameSize];
    std::vector<BYTE> data(kDataSize);
    for (DWORD nIndex = 0;; ++nIndex) {
        DWORD dwName = kNameSize, dwType = 0, dwData = kDataSize;
        const LONG lEnum = source.EnumValue(nIndex, szName, &dwName, &dwType, data.data(), &dwData);
        if (lEnum == ERROR_NO_MORE_ITEMS) break;
        // A value too big for the buffer (or any other failure) ends the values here.
        if (lEnum != ERROR_SUCCESS || dwData > kDataSize) {
            bWhole = false;
            break;
        }
        if (dest.SetValue(szName, dwType, data.data(), dwData) != ERROR_SUCCESS) bWhole = false;
    }
    for (DWORD nIndex = 0;; ++nIndex) {
        DWORD dwName = kNameSize;
        const LONG lEnum = source.EnumKey(nIndex, szName, &dwName);
        if (lEnum == ERROR_NO_MORE_ITEMS) break;
        if (lEnum != ERROR_SUCCESS) {
            bWhole = false;
            break;
        }
        bool bChildWhole = false;
        CopyTree(dest.Handle(), szName, source.Handle(), szName, &bChildWhole);
        if (!bChildWhole) bWhole = false;
    }
    *pbWhole = bWhole;
    return ERROR_SUCCESS;
}

// The delete; the result of removing the key itself.
LONG DeleteTree(const RegTreeReadings& readings, HKEY hRoot, const char* pszPath) {
    CRegistryKey key;
    if (key.OpenAll(hRoot, pszPath) == ERROR_SUCCESS) {
        char szName[kNameSize];
        // A subkey that stays (its delete refused, its name too long to name) is passed
        // over; the next index is taken, so the loop ends.
        for (DWORD nIndex = 0;;) {
            DWORD dwName = kNameSize;
            const LONG lEnum = key.EnumKey(nIndex, szName, &dwName);
            if (lEnum == ERROR_MORE_DATA) {
                ++nIndex;
                continue;
            }
            if (lEnum != ERROR_SUCCESS) break;
            if (DeleteTree(readings, key.Handle(), szName) != ERROR_SUCCESS) ++nIndex;
        }
        key.Close();
    }
    return readings.pfnDeleteKey(hRoot, pszPath);
}

}  // namespace

RegTreeReadings SystemRegTreeReadings() { return RegTreeReadings{&SystemDeleteKey}; }

LONG CopyRegTree(HKEY hDestRoot, const char* pszDestPath, HKEY hSourceRoot, const char* pszSourcePath) {
    return NoThrow<LONG>(ERROR_OUTOFMEMORY, [&]() -> LONG {
        if (hDestRoot == hSourceRoot && IsRegPathAtOrBelow(pszDestPath, pszSourcePath) &&
            !IsRegPathAtOrBelow(pszSourcePath, pszDestPath))
            return ERROR_INVALID_PARAMETER;
        bool bWhole = false;
        return CopyTree(hDestRoot, pszDestPath, hSourceRoot, pszSourcePath, &bWhole);
    });
}

void DeleteRegTree(HKEY hRoot, const char* pszPath) { DeleteRegTreeWith(SystemRegTreeReadings(), hRoot, pszPath); }

void DeleteRegTreeWith(const RegTreeReadings& readings, HKEY hRoot, const char* pszPath) {
    NoThrowVoid([&]() {
        DeleteTree(readings, hRoot, pszPath);
    });
}

void MoveRegTree(HKEY hDestRoot, const char* pszDestPath, HKEY hSourceRoot, const char* pszSourcePath) {
    NoThrowVoid([&]() {
        if (hDestRoot == hSourceRoot && IsRegPathAtOrBelow(pszDestPath, pszSourcePath)) return;
        bool bWhole = false;
        if (CopyTree(hDestRoot, pszDestPath, hSourceRoot, pszSourcePath, &bWhole) == ERROR_SUCCESS && bWhole)
            DeleteRegTree(hSourceRoot, pszSourcePath);
    });
}
