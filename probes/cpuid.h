// cpuid.h - the small CPUID routines: support test, single leaves, the processor identity
// and the head of the brand string.
#pragma once

#include "framework/types.h"
#include "probes/cpu_readings.h"

// EFLAGS AC and ID toggle: *pdwMaxLeaf = highest standard leaf, 1. Otherwise *pdwMaxLeaf = 0, 0.
int IsCpuidSupported(DWORD* pdwMaxLeaf);
// When CPUID exists: *pdwLeaf replaced by that leaf's EAX, 1; else *pdwLeaf unchanged, 0.
int GetCpuidEax(DWORD* pdwLeaf);
// When CPUID exists: the leaf's four registers stored, 1; else nothing stored, 0.
int ExecCpuid(DWORD dwLeaf, DWORD* pdwEax, DWORD* pdwEbx, DWORD* pdwEcx, DWORD* pdwEdx);
// Type, family, model, stepping from leaf 1 EAX; vendor (a buffer of at least 17 bytes) from
// leaf 0; features from leaf 1 EDX. Returns 1 when CPUID exists; without it every field is 0,
// the vendor empty, and the family the fallback class (1: 80386, 2: 80486 without CPUID).
int GetCpuIdentity(WORD* pwType, WORD* pwFamily, WORD* pwModel, WORD* pwStepping, char* pszVendor, DWORD* pdwFeatures);
// Leaf 0x80000002 as 16 characters and a NUL (a buffer of at least 17 bytes), 1; without
// CPUID an empty text, 0.
int GetCpuBrandHead(char* pszBuffer);

// The identity as GetCpuIdentity gives it, from a record of readings.
struct CpuIdentity {
    bool bCpuid;
    WORD wType;
    WORD wFamily;
    WORD wModel;
    WORD wStepping;
    char szVendor[17];
    DWORD dwFeatures;
};
CpuIdentity CpuIdentityOf(const CpuReadings& readings);

// Four registers laid out as text in the given order, as CPUID leaves spell their texts.
void RegistersAsText(char* pchOut, const DWORD* pdwRegs, int nCount);
