// memory_status.cpp - the memory figures' two readings, or what a test or the benchmark put
// in their place.
#include "memory/memory_status.h"

#include <cstring>

namespace {
// Both pointers start at the system readings and are never null, because the setters swap null for
// the default; the calls below therefore need no check.
PFN_READMEMORYSTATUS g_pfnReadMemoryStatus = &ReadSystemMemoryStatus;
PFN_READSISTERRECORD g_pfnReadSisterRecord = &LoadSisterAndRead;
}  // namespace

void ReadMemoryStatus(MemoryStatusFigures* pFigures) { g_pfnReadMemoryStatus(pFigures); }

// Returns the reader it replaces, so a caller can put it back afterwards; passing null restores
// the system reading.
PFN_READMEMORYSTATUS SetMemoryStatusReader(PFN_READMEMORYSTATUS pfnReader) {
    const PFN_READMEMORYSTATUS pfnPrevious = g_pfnReadMemoryStatus;
    g_pfnReadMemoryStatus = pfnReader != nullptr ? pfnReader : &ReadSystemMemoryStatus;
    return pfnPrevious;
}

// Clearing first means a reader that fails without writing leaves zeros, not the caller's old
// bytes.
int ReadSisterMemoryRecord(BYTE (&record)[kSisterRecordSize]) {
    std::memset(record, 0, sizeof record);
    return g_pfnReadSisterRecord(record);
}

PFN_READSISTERRECORD SetSisterRecordReader(PFN_READSISTERRECORD pfnReader) {
    const PFN_READSISTERRECORD pfnPrevious = g_pfnReadSisterRecord;
    g_pfnReadSisterRecord = pfnReader != nullptr ? pfnReader : &LoadSisterAndRead;
    return pfnPrevious;
}
