// memory_info.h - the memory tree that GetMemoryInfo hands to the host.
#pragma once

#include "items/info_item.h"
#include "memory/memory_status.h"
#include "module/os_version.h"

// The raw readings the logical memory part decides on. Tests present what no machine here
// shows (a Windows 98 memory status, chosen figures); the benchmark counts the sister-module
// reads instead of making them.
struct MemoryInfoReadings {
    // The version records: Windows 2000 and later take the sister module's figures.
    OsReadings os;
    // The system memory status (ReadSystemMemoryStatus).
    void (*pfnReadStatus)(MemoryStatusFigures* pFigures);
    // The sister module's record, handed over zeroed (LoadSisterAndRead).
    int (*pfnReadSister)(BYTE* pRecord);
};

MemoryInfoReadings SystemMemoryInfoReadings();

// Fills the empty root it is handed: its name, the physical memory item (when an SMBIOS
// reader found memory) and the logical memory item. What is built before an allocation
// failure stays in the root.
void FillMemoryInfo(CInfoItem* pRoot);
// The same on the given readings.
void FillMemoryInfoWith(const MemoryInfoReadings& readings, CInfoItem* pRoot);
