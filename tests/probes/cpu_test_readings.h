// cpu_test_readings.h - building records of raw processor readings for the naming tests.
#pragma once

#include <cstring>
#include <string>

#include "probes/cpu_readings.h"

// Registers spelling 4 * nCount characters of pszText (NUL-padded).
inline void SpellRegisters(const char* pszText, DWORD* pdwRegs[], int nCount) {
    const size_t n = std::strlen(pszText);
    for (int i = 0; i < nCount; ++i) {
        DWORD value = 0;
        for (int b = 0; b < 4; ++b) {
            const size_t at = static_cast<size_t>(i * 4 + b);
            const unsigned char ch = at < n ? static_cast<unsigned char>(pszText[at]) : 0;
            value |= static_cast<DWORD>(ch) << (8 * b);
        }
        *pdwRegs[i] = value;
    }
}

// A processor with CPUID: vendor, leaf 1 EAX and EBX, the L2 descriptor, and (when given)
// the highest extended leaf with a brand string.
inline CpuReadings Processor(const char* pszVendor, DWORD dwSignature, BYTE nDescriptor = 0, DWORD dwEbx = 0,
                             DWORD dwMaxExtended = 0, const char* pszBrand = "") {
    CpuReadings r;
    std::memset(&r, 0, sizeof r);
    r.bAcToggles = r.bIdToggles = true;
    r.leaf0.dwEax = 2;
    DWORD* vendor[3] = {&r.leaf0.dwEbx, &r.leaf0.dwEdx, &r.leaf0.dwEcx};
    SpellRegisters(pszVendor, vendor, 3);
    r.leaf1.dwEax = dwSignature;
    r.leaf1.dwEbx = dwEbx;
    r.leaf2.dwEdx = nDescriptor;
    r.extended[0].dwEax = dwMaxExtended;
    const std::string brand(pszBrand);
    for (int i = 0; i < 3; ++i) {
        CpuidRegisters& leaf = r.extended[2 + i];
        DWORD* regs[4] = {&leaf.dwEax, &leaf.dwEbx, &leaf.dwEcx, &leaf.dwEdx};
        const std::string part = brand.size() > static_cast<size_t>(16 * i) ? brand.substr(16 * i, 16) : "";
        SpellRegisters(part.c_str(), regs, 4);
    }
    return r;
}
