// cpu_readings.cpp - filling the record of raw processor readings from the instructions.
#include "probes/cpu_readings.h"

#include <cstring>

#include "probes/cpu_instructions.h"

// Fills the record that the naming decides on. ReadCpuReadings starts from the zeroed record of
// ReadCpuToggles, returns it as it is when CPUID is absent, and otherwise runs each leaf and
// stores its registers where LeafOf points. LeafOf maps a leaf number to its slot, so 0x80000002
// lands in extended[2].
CpuidRegisters* LeafOf(CpuReadings* pReadings, DWORD dwLeaf) {
    switch (dwLeaf) {
        case 0: return &pReadings->leaf0;
        case 1: return &pReadings->leaf1;
        case 2: return &pReadings->leaf2;
        default: break;
    }
    if (dwLeaf >= kExtendedLeafBase && dwLeaf <= kBrandStringLastLeaf) return &pReadings->extended[dwLeaf - kExtendedLeafBase];
    return nullptr;
}

const CpuidRegisters* LeafOf(const CpuReadings& readings, DWORD dwLeaf) {
    return LeafOf(const_cast<CpuReadings*>(&readings), dwLeaf);
}

CpuReadings ReadCpuToggles() {
    CpuReadings r;
    std::memset(&r, 0, sizeof r);
    r.bAcToggles = CanToggleEflags(kEflagsAc);
    // An 80386 stops at the AC bit.
    r.bIdToggles = r.bAcToggles && CanToggleEflags(kEflagsId);
    return r;
}

CpuReadings ReadCpuReadings() {
    CpuReadings r = ReadCpuToggles();
    if (!HasCpuid(r)) return r;
    // Each leaf listed here must be one LeafOf knows, because its result is used below without a
    // null test.
    static const DWORD kLeaves[] = {0, 1, 2, 0x80000000, 0x80000001, 0x80000002, 0x80000003, 0x80000004};
    for (DWORD dwLeaf : kLeaves) {
        DWORD regs[4];
        RunCpuid(dwLeaf, regs);
        CpuidRegisters* p = LeafOf(&r, dwLeaf);
        p->dwEax = regs[0];
        p->dwEbx = regs[1];
        p->dwEcx = regs[2];
        p->dwEdx = regs[3];
    }
    return r;
}
