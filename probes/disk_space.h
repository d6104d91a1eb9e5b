// disk_space.h - a volume's total and free megabytes and its cluster size: the classic
// free-space query everywhere, the extended one on the later Windows 95 family systems.
#pragma once

#include <cstdint>

#include "framework/types.h"
#include "module/os_version.h"

// The drive type of a RAM disk.
enum : UINT { kDriveRamDisk = 6 };

// The raw readings the figures decide on. Tests present volumes a test machine does not
// have (a FAT32 volume, a RAM disk, a system without the extended query).
struct DiskReadings {
    // The version records: only the later Windows 95 family systems ask the extended query.
    OsReadings os;
    // GetDiskFreeSpaceA: sectors per cluster, bytes per sector, free and total clusters.
    bool (*pfnClassicQuery)(const char* pszRoot, DWORD* pdwSectorsPerCluster, DWORD* pdwBytesPerSector,
                            DWORD* pdwFreeClusters, DWORD* pdwTotalClusters);
    // Whether KERNEL32.DLL loads and exports GetDiskFreeSpaceExA.
    bool (*pfnHasExtendedQuery)();
    UINT (*pfnDriveType)(const char* pszRoot);
    // GetDiskFreeSpaceExA: bytes free to the caller and total bytes.
    bool (*pfnExtendedQuery)(const char* pszRoot, std::uint64_t* pqwFreeToCaller, std::uint64_t* pqwTotal);
    // GetVolumeInformationA's file-system name, into a 16-byte buffer.
    bool (*pfnFileSystemName)(const char* pszRoot, char* pszName, DWORD nSize);
};

// The system's readings, and GetDiskSpace on them, are in the Windows build only: the
// portable decisions need no native twin.
DiskReadings SystemDiskReadings();

// The FAT32 cluster size in bytes for a volume of that many megabytes.
int Fat32ClusterSize(double dTotalMb);

// Fills the three figures for the volume root (such as "C:\"); 1 when they come from the
// extended query, else 0 (with the classic figures, or zeros when they are unknown).
int GetDiskSpace(const char* pszRoot, double* pdTotalMb, double* pdFreeMb, int* pnClusterBytes);
// The same on the given readings.
int GetDiskSpaceWith(const DiskReadings& readings, const char* pszRoot, double* pdTotalMb, double* pdFreeMb,
                     int* pnClusterBytes);
