// cpu_vendor_tables.h - the per-vendor naming tables: what each vendor's family and model
// make of the name and detail texts.
#pragma once

#include "framework/string.h"
#include "probes/cpuid.h"

struct CpuNameState {
    const CpuIdentity* pIdentity;
    const CpuReadings* pReadings;
    CString* pMaker;
    CString* pName;
    CString* pDetail;
};

// The brand string of leaves 0x80000002-0x80000004 (up to its first NUL) as the name;
// guarded: only when the highest extended leaf reaches 0x80000004.
void ApplyBrandString(const CpuNameState& s, bool bGuarded);

void NameIntel(const CpuNameState& s);
void NameAmd(const CpuNameState& s);
void NameCyrix(const CpuNameState& s);
void NameCentaur(const CpuNameState& s);
void NameRise(const CpuNameState& s);
void NameTransmeta(const CpuNameState& s);
