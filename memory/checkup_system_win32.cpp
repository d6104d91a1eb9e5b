// checkup_system_win32.cpp - this system's figures for the memory check-up. Every call that
// not every Windows has is looked up in kernel32 first.
#include <cstring>

#include "framework/win32/library.h"
#include "memory/memory_checkup.h"
#include "probes/cpuid.h"

namespace {

typedef BOOL(WINAPI* PFN_GLOBALMEMORYSTATUSEX)(MEMORYSTATUSEX*);
typedef BOOL(WINAPI* PFN_GETPHYSICALLYINSTALLEDSYSTEMMEMORY)(ULONGLONG*);
typedef BOOL(WINAPI* PFN_ISWOW64PROCESS)(HANDLE, BOOL*);

const DWORD kHypervisorBit = 0x80000000;  // CPUID leaf 1, ECX

void ReadTotalPhysical(const CLibrary& kernel, MemoryCheckupReadings* pReadings) {
    const PFN_GLOBALMEMORYSTATUSEX pfnStatusEx = kernel.Export<PFN_GLOBALMEMORYSTATUSEX>("GlobalMemoryStatusEx");
    if (pfnStatusEx != nullptr) {
        MEMORYSTATUSEX status;
        std::memset(&status, 0, sizeof status);
        status.dwLength = sizeof status;
        if (pfnStatusEx(&status)) {
            pReadings->bHasTotalPhysical = true;
            pReadings->qwTotalPhysicalBytes = status.ullTotalPhys;
        }
        return;
    }
    // The Windows 95 family: the 32-bit figure, which its memory never outgrows.
    MEMORYSTATUS status;
    std::memset(&status, 0, sizeof status);
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    pReadings->bHasTotalPhysical = true;
    pReadings->qwTotalPhysicalBytes = status.dwTotalPhys;
}

void ReadFirmwareInstalled(const CLibrary& kernel, MemoryCheckupReadings* pReadings) {
    const PFN_GETPHYSICALLYINSTALLEDSYSTEMMEMORY pfn =
        kernel.Export<PFN_GETPHYSICALLYINSTALLEDSYSTEMMEMORY>("GetPhysicallyInstalledSystemMemory");
    ULONGLONG qwKb = 0;
    if (pfn == nullptr || !pfn(&qwKb)) return;
    pReadings->bHasFirmwareInstalled = true;
    pReadings->qwFirmwareInstalledKb = qwKb;
}

// This module is 32-bit: it runs under WOW64 exactly on 64-bit Windows. Windows that lacks
// IsWow64Process predates every 64-bit edition the module can run on.
int OsBits(const CLibrary& kernel) {
    const PFN_ISWOW64PROCESS pfn = kernel.Export<PFN_ISWOW64PROCESS>("IsWow64Process");
    if (pfn == nullptr) return 32;
    BOOL bWow64 = FALSE;
    if (!pfn(GetCurrentProcess(), &bWow64)) return 0;
    return bWow64 ? 64 : 32;
}

}  // namespace

MemoryCheckupReadings SystemMemoryCheckupReadings() {
    MemoryCheckupReadings readings;
    CLibrary kernel("KERNEL32.DLL");
    ReadTotalPhysical(kernel, &readings);
    ReadFirmwareInstalled(kernel, &readings);
    readings.nOsBits = OsBits(kernel);
    DWORD dwMaxLeaf = 0;
    DWORD dwEax = 0, dwEbx = 0, dwEcx = 0, dwEdx = 0;
    if (IsCpuidSupported(&dwMaxLeaf) && dwMaxLeaf >= 1 && ExecCpuid(1, &dwEax, &dwEbx, &dwEcx, &dwEdx)) {
        readings.bHasHypervisorBit = true;
        readings.bHypervisorBit = (dwEcx & kHypervisorBit) != 0;
    }
    return readings;
}
