// disk_space.cpp - the disk figures decided on the raw readings.
#include "probes/disk_space.h"

#include <cstring>

namespace {

// Bytes in a megabyte, as a double so that the divisions below keep fractions.
const double kMegabyte = 1048576.0;

// Compares in upper case, so "fat32" matches too. At most 16 characters are copied, which leaves
// room for the NUL that strstr needs.
bool HasFat32(const char* pszName) {
    char upper[17];
    std::size_t n = 0;
    for (; n < 16 && pszName[n] != '\0'; ++n) {
        const char ch = pszName[n];
        upper[n] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    upper[n] = '\0';
    return std::strstr(upper, "FAT32") != nullptr;
}

}  // namespace

// Each limit belongs to the next size up: 8191 MB gives 4096 bytes, 8192 MB gives 8192.
int Fat32ClusterSize(double dTotalMb) {
    if (dTotalMb < 512) return 512;
    if (dTotalMb < 8192) return 4096;
    if (dTotalMb < 16384) return 8192;
    if (dTotalMb < 32768) return 16384;
    return 32768;
}

int GetDiskSpaceWith(const DiskReadings& r, const char* pszRoot, double* pdTotalMb, double* pdFreeMb,
                     int* pnClusterBytes) {
    auto clear = [&]() {
        *pdTotalMb = 0;
        *pdFreeMb = 0;
        *pnClusterBytes = 0;
    };
    if (pszRoot == nullptr) {
        clear();
        return 0;
    }
    DWORD dwSectorsPerCluster = 0, dwBytesPerSector = 0, dwFreeClusters = 0, dwTotalClusters = 0;
    if (!r.pfnClassicQuery(pszRoot, &dwSectorsPerCluster, &dwBytesPerSector, &dwFreeClusters, &dwTotalClusters)) {
        // A root with a drive letter has no second chance, so its failure ends here with zeros.
        if (pszRoot[0] != '\0' && pszRoot[1] == ':') {
            clear();
            return 0;
        }
        // A network share goes on with no classic figures.
        dwSectorsPerCluster = dwBytesPerSector = dwFreeClusters = dwTotalClusters = 0;
    }
    // The products below are taken in double, since 32768-byte clusters times 262144 of them is
    // already 8 GB, past what a DWORD holds.
    const DWORD dwCluster = dwBytesPerSector * dwSectorsPerCluster;
    *pnClusterBytes = static_cast<int>(dwCluster);
    *pdFreeMb = static_cast<double>(dwCluster) * dwFreeClusters / kMegabyte;
    *pdTotalMb = static_cast<double>(dwCluster) * dwTotalClusters / kMegabyte;

    // From here each early return before the extended query leaves the classic figures in place; a
    // failure of that query clears them.
    if (!IsWindowsMeWith(r.os) && !IsWindows98With(r.os) && !IsWindows95Osr2With(r.os)) return 0;
    if (!r.pfnHasExtendedQuery()) return 0;
    if (r.pfnDriveType(pszRoot) == kDriveRamDisk) return 0;
    std::uint64_t qwFreeToCaller = 0, qwTotal = 0;
    if (!r.pfnExtendedQuery(pszRoot, &qwFreeToCaller, &qwTotal)) {
        clear();
        return 0;
    }
    *pdTotalMb = static_cast<double>(qwTotal) / kMegabyte;
    *pdFreeMb = static_cast<double>(qwFreeToCaller) / kMegabyte;
    char szFileSystem[16] = {0};
    // Needs the extended total stored just above. Other file systems keep the classic cluster
    // size.
    if (r.pfnFileSystemName(pszRoot, szFileSystem, sizeof szFileSystem) && HasFat32(szFileSystem))
        *pnClusterBytes = Fat32ClusterSize(*pdTotalMb);
    return 1;
}
