// cpuid.cpp - the small CPUID routines and the processor identity.
#include "probes/cpuid.h"

#include <cstring>

#include "probes/cpu_instructions.h"

// Decodes CPUID registers into numbers and text. The small routines test the EFLAGS toggles before
// running the instruction and report 0 when it is absent, while CpuIdentityOf works on a record
// alone, so it also serves readings that were not taken from this processor. RegistersAsText takes
// each register's low byte first, so 0x756E6547 becomes "Genu", and it adds no NUL; callers must
// supply one.
void RegistersAsText(char* pchOut, const DWORD* pdwRegs, int nCount) {
    for (int i = 0; i < nCount; ++i)
        for (int b = 0; b < 4; ++b) pchOut[i * 4 + b] = static_cast<char>((pdwRegs[i] >> (8 * b)) & 0xFF);
}

int IsCpuidSupported(DWORD* pdwMaxLeaf) {
    if (!HasCpuid(ReadCpuToggles())) {
        *pdwMaxLeaf = 0;
        return 0;
    }
    DWORD regs[4];
    RunCpuid(0, regs);
    *pdwMaxLeaf = regs[0];
    return 1;
}

int GetCpuidEax(DWORD* pdwLeaf) {
    if (!HasCpuid(ReadCpuToggles())) return 0;
    DWORD regs[4];
    RunCpuid(*pdwLeaf, regs);
    *pdwLeaf = regs[0];
    return 1;
}

int ExecCpuid(DWORD dwLeaf, DWORD* pdwEax, DWORD* pdwEbx, DWORD* pdwEcx, DWORD* pdwEdx) {
    if (!HasCpuid(ReadCpuToggles())) return 0;
    DWORD regs[4];
    RunCpuid(dwLeaf, regs);
    *pdwEax = regs[0];
    *pdwEbx = regs[1];
    *pdwEcx = regs[2];
    *pdwEdx = regs[3];
    return 1;
}

CpuIdentity CpuIdentityOf(const CpuReadings& r) {
    CpuIdentity id;
    // Zeroing also terminates szVendor, since only 12 of its 17 bytes are filled below.
    std::memset(&id, 0, sizeof id);
    id.bCpuid = HasCpuid(r);
    if (id.bCpuid) {
        // A signature of 0x673 splits into type 0, family 6, model 7 and stepping 3.
        const DWORD dwSignature = r.leaf1.dwEax;
        id.wType = static_cast<WORD>((dwSignature >> 12) & 0x3);
        id.wFamily = static_cast<WORD>((dwSignature >> 8) & 0xF);
        id.wModel = static_cast<WORD>((dwSignature >> 4) & 0xF);
        id.wStepping = static_cast<WORD>(dwSignature & 0xF);
        // The vendor's order is EBX, EDX, ECX.
        const DWORD regs[3] = {r.leaf0.dwEbx, r.leaf0.dwEdx, r.leaf0.dwEcx};
        RegistersAsText(id.szVendor, regs, 3);
        id.dwFeatures = r.leaf1.dwEdx;
    }
    // Without CPUID the family is still 0 here and becomes 1 or 2 by the toggles. A signature that
    // itself holds family 0 becomes 3.
    if (id.wFamily == 0) id.wFamily = !r.bAcToggles ? 1 : !r.bIdToggles ? 2 : 3;
    return id;
}

int GetCpuIdentity(WORD* pwType, WORD* pwFamily, WORD* pwModel, WORD* pwStepping, char* pszVendor, DWORD* pdwFeatures) {
    // Reads only leaves 0 and 1, the ones CpuIdentityOf uses; the rest of the record stays zero.
    CpuReadings r = ReadCpuToggles();
    if (HasCpuid(r)) {
        DWORD regs[4];
        RunCpuid(0, regs);
        r.leaf0 = CpuidRegisters{regs[0], regs[1], regs[2], regs[3]};
        RunCpuid(1, regs);
        r.leaf1 = CpuidRegisters{regs[0], regs[1], regs[2], regs[3]};
    }
    const CpuIdentity id = CpuIdentityOf(r);
    *pwType = id.wType;
    *pwFamily = id.wFamily;
    *pwModel = id.wModel;
    *pwStepping = id.wStepping;
    // The 12 vendor characters and their NUL.
    std::memcpy(pszVendor, id.szVendor, 13);
    *pdwFeatures = id.dwFeatures;
    return id.bCpuid ? 1 : 0;
}

int GetCpuBrandHead(char* pszBuffer) {
    if (!HasCpuid(ReadCpuToggles())) {
        pszBuffer[0] = '\0';
        return 0;
    }
    DWORD regs[4];
    RunCpuid(0x80000002, regs);
    RegistersAsText(pszBuffer, regs, 4);
    pszBuffer[16] = '\0';
    return 1;
}
