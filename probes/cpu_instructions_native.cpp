// cpu_instructions_native.cpp - builds outside the 32-bit module present a processor whose
// EFLAGS AC bit is fixed: no CPUID, no time-stamp counter, loops that do nothing.
#include "probes/cpu_instructions.h"

bool CanToggleEflags(DWORD) { return false; }

void RunCpuid(DWORD, DWORD pRegs[4]) { pRegs[0] = pRegs[1] = pRegs[2] = pRegs[3] = 0; }

DWORD ReadTimeStampLow() { return 0; }

void RunBitScanLoop(WORD) {}

void RunNoOperationLoop(DWORD, DWORD) {}
