// memory_status_native.cpp - outside Windows the memory status reads as zeros and the
// sister module is absent, unless a test installs a reading of its own.
#include <cstring>

#include "memory/memory_status.h"

namespace {

void ReadNoMemoryStatus(MemoryStatusFigures* pFigures) { std::memset(pFigures, 0, sizeof *pFigures); }

PFN_READMEMORYSTATUS g_pfnReadMemoryStatus = &ReadNoMemoryStatus;

}  // namespace

void ReadMemoryStatus(MemoryStatusFigures* pFigures) { g_pfnReadMemoryStatus(pFigures); }

PFN_READMEMORYSTATUS SetMemoryStatusReader(PFN_READMEMORYSTATUS pfnReader) {
    const PFN_READMEMORYSTATUS pfnPrevious = g_pfnReadMemoryStatus;
    g_pfnReadMemoryStatus = pfnReader != nullptr ? pfnReader : &ReadNoMemoryStatus;
    return pfnPrevious;
}

int ReadSisterMemoryRecord(BYTE (&record)[kSisterRecordSize]) {
    std::memset(record, 0, sizeof record);
    return 0;
}
