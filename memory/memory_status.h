// memory_status.h - the operating system's memory figures: the system memory status, and
// the sister module QLNRAMS.dll that reports 64-bit figures on Windows 2000 and later.
#pragma once

#include <cstdint>

#include "framework/types.h"

// The six byte counts of the system's MEMORYSTATUS record.
struct MemoryStatusFigures {
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};

// The sister module's 56-byte record: seven little-endian signed 64-bit byte counts.
const int kSisterRecordSize = 56;

// The system's own readings, beside the platform code (outside Windows: zeros, and no
// sister module). GlobalMemoryStatus:
void ReadSystemMemoryStatus(MemoryStatusFigures* pFigures);
// Loads QLNRAMS.dll by bare name, calls its GetPhysicalMemInfo once on the record and unloads
// it. The call's result: 0 also when the module or its export is missing.
int LoadSisterAndRead(BYTE* pRecord);
