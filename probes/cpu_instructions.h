// cpu_instructions.h - the x86 instructions the processor probes rest on: EFLAGS bit toggles,
// CPUID, the time-stamp counter and the two clock-measuring loops.
#pragma once

#include "framework/types.h"

// EFLAGS bits whose toggling tells an 80386 (AC fixed) and an early 80486 (ID fixed) apart.
enum : DWORD { kEflagsAc = 0x00040000, kEflagsId = 0x00200000 };

// Whether the EFLAGS bits of dwMask can be changed; EFLAGS is put back as it was.
bool CanToggleEflags(DWORD dwMask);
// CPUID for dwLeaf (sub-leaf 0) into pRegs: EAX, EBX, ECX, EDX. The caller checks that the
// instruction exists.
void RunCpuid(DWORD dwLeaf, DWORD pRegs[4]);
// The low 32 bits of the time-stamp counter.
DWORD ReadTimeStampLow();
// nSteps steps of a bit-scan-forward of 0x80000000, a 16-bit decrement and a conditional jump.
void RunBitScanLoop(WORD nSteps);
// nOuterSteps steps, each an inner loop of nInnerSteps steps of a no-operation, a 32-bit
// decrement and a conditional jump.
void RunNoOperationLoop(DWORD nOuterSteps, DWORD nInnerSteps);
