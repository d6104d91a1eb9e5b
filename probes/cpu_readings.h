// cpu_readings.h - the raw processor readings the processor naming decides on: the EFLAGS
// toggles and CPUID leaves 0, 1, 2 and 0x80000000 to 0x80000004.
#pragma once

#include "framework/types.h"

struct CpuidRegisters {
    DWORD dwEax, dwEbx, dwEcx, dwEdx;
};

enum : DWORD { kExtendedLeafBase = 0x80000000, kBrandStringLastLeaf = 0x80000004 };

struct CpuReadings {
    bool bAcToggles;
    bool bIdToggles;
    CpuidRegisters leaf0;
    CpuidRegisters leaf1;
    CpuidRegisters leaf2;
    // Leaves 0x80000000 to 0x80000004, in this order.
    CpuidRegisters extended[5];
};

// CPUID exists when both EFLAGS bits can be toggled.
inline bool HasCpuid(const CpuReadings& r) { return r.bAcToggles && r.bIdToggles; }

// The registers of a leaf the record holds, or null for any other leaf.
CpuidRegisters* LeafOf(CpuReadings* pReadings, DWORD dwLeaf);
const CpuidRegisters* LeafOf(const CpuReadings& readings, DWORD dwLeaf);

// This processor's readings; leaves are read only when CPUID exists (zeros otherwise).
CpuReadings ReadCpuReadings();
// This processor's two EFLAGS toggles alone, every leaf zero: enough for HasCpuid.
CpuReadings ReadCpuToggles();
