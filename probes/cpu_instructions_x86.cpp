// cpu_instructions_x86.cpp - the EFLAGS toggles, CPUID, RDTSC and the measuring loops in
// 32-bit x86 inline assembly (GCC syntax).
#include "probes/cpu_instructions.h"

#if !defined(__i386__)
#error "cpu_instructions_x86.cpp is 32-bit x86 code; other builds use cpu_instructions_native.cpp"
#endif

bool CanToggleEflags(DWORD dwMask) {
    DWORD dwBefore, dwAfter;
    // EFLAGS is pushed back at the end, so an AC bit set on the way never outlives the test.
    __asm__ __volatile__(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl %2, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl\n\t"
        : "=&r"(dwBefore), "=&r"(dwAfter)
        : "r"(dwMask)
        : "cc", "memory");
    return ((dwBefore ^ dwAfter) & dwMask) == dwMask;
}

void RunCpuid(DWORD dwLeaf, DWORD pRegs[4]) {
    DWORD a, b, c, d;
    __asm__ __volatile__("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(dwLeaf), "c"(0));
    pRegs[0] = a;
    pRegs[1] = b;
    pRegs[2] = c;
    pRegs[3] = d;
}

DWORD ReadTimeStampLow() {
    DWORD dwLow, dwHigh;
    __asm__ __volatile__("rdtsc" : "=a"(dwLow), "=d"(dwHigh));
    return dwLow;
}

// Volatile assembly: the optimiser may neither drop the loops nor fold their steps.
void RunBitScanLoop(WORD nSteps) {
    if (nSteps == 0) return;
    __asm__ __volatile__(
        "movl $0x80000000, %%edx\n\t"
        "1:\n\t"
        "bsfl %%edx, %%eax\n\t"
        "decw %%cx\n\t"
        "jnz 1b\n\t"
        : "+c"(nSteps)
        :
        : "eax", "edx", "cc");
}

void RunNoOperationLoop(DWORD nOuterSteps, DWORD nInnerSteps) {
    if (nOuterSteps == 0 || nInnerSteps == 0) return;
    __asm__ __volatile__(
        "1:\n\t"
        "movl %1, %%eax\n\t"
        "2:\n\t"
        "nop\n\t"
        "decl %%eax\n\t"
        "jnz 2b\n\t"
        "decl %0\n\t"
        "jnz 1b\n\t"
        : "+r"(nOuterSteps)
        : "r"(nInnerSteps)
        : "eax", "cc");
}
