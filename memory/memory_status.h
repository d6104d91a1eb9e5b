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

// Fills the figures from GlobalMemoryStatus, or from what a test put in its place.
void ReadMemoryStatus(MemoryStatusFigures* pFigures);
typedef void (*PFN_READMEMORYSTATUS)(MemoryStatusFigures* pFigures);
// Replaces the system reading (null restores it) and returns the reading it replaces.
PFN_READMEMORYSTATUS SetMemoryStatusReader(PFN_READMEMORYSTATUS pfnReader);

// The sister module's 56-byte record: seven little-endian signed 64-bit byte counts.
const int kSisterRecordSize = 56;
// Loads QLNRAMS.dll by bare name, calls its GetPhysicalMemInfo once on the zeroed record and
// unloads it. The call's result: 0 also when the module or its export is missing.
int ReadSisterMemoryRecord(BYTE (&record)[kSisterRecordSize]);
// What ReadSisterMemoryRecord does after zeroing the record: load the sister module and call
// it, or, for the benchmark that times the module's own work apart from the loads it must
// make, something in its place (null restores the loading). Returns the reader it replaces.
typedef int (*PFN_READSISTERRECORD)(BYTE* pRecord);
PFN_READSISTERRECORD SetSisterRecordReader(PFN_READSISTERRECORD pfnReader);

// The system's own readings, beside the platform code: GlobalMemoryStatus, and loading
// QLNRAMS.dll to call its GetPhysicalMemInfo (outside Windows: zeros, and no sister module).
void ReadSystemMemoryStatus(MemoryStatusFigures* pFigures);
int LoadSisterAndRead(BYTE* pRecord);
