// memory_status_win32.cpp - GlobalMemoryStatus and the sister module QLNRAMS.dll.
#include <cstring>

#include "framework/win32/library.h"
#include "memory/memory_status.h"

// Two 4-byte fields and six SIZE_T fields make 32 bytes only where SIZE_T has 4 bytes, so a 64-bit
// build stops here. It also means the DWORD casts below lose nothing.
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

int LoadSisterAndRead(BYTE* pRecord) {
    // The calling convention has to match the export's, or the stack is left unbalanced after the
    // call.
    typedef int(__cdecl * PFN_GETPHYSICALMEMINFO)(void* pRecord);
    CLibrary sister;
    if (!sister.Load("QLNRAMS.dll")) return 0;
    const PFN_GETPHYSICALMEMINFO pfn = sister.Export<PFN_GETPHYSICALMEMINFO>("GetPhysicalMemInfo");
    // The call must happen while sister is in scope, since the function's code is mapped only as
    // long as the module stays loaded.
    return pfn != nullptr ? pfn(pRecord) : 0;
}
