// memory_status_win32.cpp - GlobalMemoryStatus and the sister module QLNRAMS.dll.
#include <cstring>

#include "framework/win32/library.h"
#include "memory/memory_status.h"

namespace {

static_assert(sizeof(MEMORYSTATUS) == 32, "the 32-byte memory status record");

void ReadSystemMemoryStatus(MemoryStatusFigures* pFigures) {
    MEMORYSTATUS status;
    std::memset(&status, 0, sizeof status);
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    pFigures->dwTotalPhys = static_cast<DWORD>(status.dwTotalPhys);
    pFigures->dwAvailPhys = static_cast<DWORD>(status.dwAvailPhys);
    pFigures->dwTotalPageFile = static_cast<DWORD>(status.dwTotalPageFile);
    pFigures->dwAvailPageFile = static_cast<DWORD>(status.dwAvailPageFile);
    pFigures->dwTotalVirtual = static_cast<DWORD>(status.dwTotalVirtual);
    pFigures->dwAvailVirtual = static_cast<DWORD>(status.dwAvailVirtual);
}

PFN_READMEMORYSTATUS g_pfnReadMemoryStatus = &ReadSystemMemoryStatus;

typedef int(__cdecl* PFN_GETPHYSICALMEMINFO)(void* pRecord);

int LoadSisterAndRead(BYTE* pRecord) {
    CLibrary sister;
    if (!sister.Load("QLNRAMS.dll")) return 0;
    const PFN_GETPHYSICALMEMINFO pfn = sister.Export<PFN_GETPHYSICALMEMINFO>("GetPhysicalMemInfo");
    return pfn != nullptr ? pfn(pRecord) : 0;
}

PFN_READSISTERRECORD g_pfnReadSisterRecord = &LoadSisterAndRead;

}  // namespace

void ReadMemoryStatus(MemoryStatusFigures* pFigures) { g_pfnReadMemoryStatus(pFigures); }

PFN_READMEMORYSTATUS SetMemoryStatusReader(PFN_READMEMORYSTATUS pfnReader) {
    const PFN_READMEMORYSTATUS pfnPrevious = g_pfnReadMemoryStatus;
    g_pfnReadMemoryStatus = pfnReader != nullptr ? pfnReader : &ReadSystemMemoryStatus;
    return pfnPrevious;
}

int ReadSisterMemoryRecord(BYTE (&record)[kSisterRecordSize]) {
    std::memset(record, 0, sizeof record);
    return g_pfnReadSisterRecord(record);
}

PFN_READSISTERRECORD SetSisterRecordReader(PFN_READSISTERRECORD pfnReader) {
    const PFN_READSISTERRECORD pfnPrevious = g_pfnReadSisterRecord;
    g_pfnReadSisterRecord = pfnReader != nullptr ? pfnReader : &LoadSisterAndRead;
    return pfnPrevious;
}
