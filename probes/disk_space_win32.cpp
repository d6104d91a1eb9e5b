// disk_space_win32.cpp - the system's readings behind the disk figures, and the figures on them.
#include "framework/win32/library.h"
#include "probes/disk_space.h"

namespace {

typedef BOOL(WINAPI* PFN_GETDISKFREESPACEEXA)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

bool ClassicQuery(const char* pszRoot, DWORD* pdwSectorsPerCluster, DWORD* pdwBytesPerSector, DWORD* pdwFreeClusters,
                  DWORD* pdwTotalClusters) {
    return GetDiskFreeSpaceA(pszRoot, pdwSectorsPerCluster, pdwBytesPerSector, pdwFreeClusters, pdwTotalClusters) != 0;
}

// Looked up at run time: the first Windows 95 has no extended query.
bool HasExtendedQuery() {
    CLibrary kernel("KERNEL32.DLL");
    return kernel.Export<PFN_GETDISKFREESPACEEXA>("GetDiskFreeSpaceExA") != nullptr;
}

UINT DriveType(const char* pszRoot) { return GetDriveTypeA(pszRoot); }

bool ExtendedQuery(const char* pszRoot, std::uint64_t* pqwFreeToCaller, std::uint64_t* pqwTotal) {
    CLibrary kernel("KERNEL32.DLL");
    const PFN_GETDISKFREESPACEEXA pfn = kernel.Export<PFN_GETDISKFREESPACEEXA>("GetDiskFreeSpaceExA");
    if (pfn == nullptr) return false;
    ULARGE_INTEGER freeToCaller, total;
    // The free bytes of the whole volume are not asked for.
    if (!pfn(pszRoot, &freeToCaller, &total, nullptr)) return false;
    *pqwFreeToCaller = freeToCaller.QuadPart;
    *pqwTotal = total.QuadPart;
    return true;
}

bool FileSystemName(const char* pszRoot, char* pszName, DWORD nSize) {
    char szVolume[256];
    return GetVolumeInformationA(pszRoot, szVolume, sizeof szVolume, nullptr, nullptr, nullptr, pszName, nSize) != 0;
}

}  // namespace

int GetDiskSpace(const char* pszRoot, double* pdTotalMb, double* pdFreeMb, int* pnClusterBytes) {
    return GetDiskSpaceWith(SystemDiskReadings(), pszRoot, pdTotalMb, pdFreeMb, pnClusterBytes);
}

DiskReadings SystemDiskReadings() {
    return DiskReadings{SystemOsReadings(), &ClassicQuery,  &HasExtendedQuery,
                        &DriveType,         &ExtendedQuery, &FileSystemName};
}
