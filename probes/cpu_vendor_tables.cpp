// cpu_vendor_tables.cpp - the naming tables of AMD, Cyrix, Centaur, Rise and Transmeta
// processors, and the brand string.
#include "probes/cpu_vendor_tables.h"

#include <cstring>

// Vendor functions that turn family, model and stepping into display texts, writing through the
// pointers in CpuNameState. NameCpu has already put generic texts there, so a function that finds
// no match can simply leave the name alone. Several fall back on ApplyBrandString, which joins
// three extended leaves into one text; when guarded, it keeps the present name if the processor
// reports too few extended leaves.
void ApplyBrandString(const CpuNameState& s, bool bGuarded) {
    const CpuReadings& r = *s.pReadings;
    if (bGuarded && r.extended[0].dwEax < kBrandStringLastLeaf) return;
    char text[49];
    for (int i = 0; i < 3; ++i) {
        const CpuidRegisters& leaf = r.extended[2 + i];
        const DWORD regs[4] = {leaf.dwEax, leaf.dwEbx, leaf.dwEcx, leaf.dwEdx};
        RegistersAsText(text + 16 * i, regs, 4);
    }
    // Three leaves of 16 bytes fill all 48 places, so the terminator needs the 49th.
    text[48] = '\0';
    *s.pName = text;
}

namespace {

struct ModelRow {
    WORD wFamily;
    WORD wModel;
    const char* pszName;
    const char* pszDetail;
};

// Each family and model pair occurs once, so the order of the rows does not affect the result. A
// null detail leaves the detail text untouched.
const ModelRow kAmdRows[] = {
    {5, 0, "AMD-K5(TM)", "(Model 0)"},
    {5, 1, "AMD-K5(TM)", "(Model 1)"},
    {5, 2, "AMD-K5(TM)", "(Model 2)"},
    {5, 3, "AMD-K5(TM)", "(Model 3)"},
    {5, 6, "AMD-K6(TM)", "(Model6)"},
    {5, 7, "AMD-K6(TM)", "(Model7)"},
    {5, 8, "AMD-K6(TM)-2", "(Model8)"},
    {5, 9, "AMD-K6(TM)-III", "(Model9)"},
    {6, 1, "AMD Athlon(TM)", nullptr},
    {6, 2, "AMD Athlon(TM)", nullptr},
    {6, 4, "AMD Athlon(TM)", nullptr},
    {6, 3, "AMD Duron(TM)", nullptr},
    {4, 1, "Am486(R)DX", nullptr},
    {4, 3, "Am486(R)DX2", "Write through"},
    {4, 7, "Am486(R)DX2", "Write back"},
    {4, 8, "Am486(R)DX4 or Am5x86(R)", "Write through"},
    {4, 9, "Am(R)486DX4", "Write back"},
    {4, 14, "Am5x86(R)", "Write through"},
    {4, 15, "Am5x86(R)", "Write back"},
};

}  // namespace

void NameAmd(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    *s.pMaker = "Advanced Micro Devices";
    // Handled ahead of the table because the stepping decides the name here: 3 gives the III+, 4
    // to 7 the 2+, and 8 or more the text naming both.
    if (id.wFamily == 5 && id.wModel == 13) {
        *s.pName = id.wStepping <= 3   ? "AMD-K6(TM)-III+"
                   : id.wStepping <= 7 ? "AMD-K6(TM)-2+"
                                       : "AMD-K6(TM)-2+/AMD-K6(TM)-III+";
        s.pDetail->Empty();
        return;
    }
    for (const ModelRow& row : kAmdRows) {
        if (row.wFamily != id.wFamily || row.wModel != id.wModel) continue;
        *s.pName = row.pszName;
        if (row.pszDetail != nullptr) *s.pDetail = row.pszDetail;
        return;
    }
    // Reached for pairs without a row, such as family 6 model 6.
    ApplyBrandString(s, true);
}

// An unlisted model of family 4 or 5 keeps the seeded name, and family 6 has one name for every
// model. Only the other families try the brand string. Family 5 model 5 also replaces the maker
// set first.
void NameCyrix(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    *s.pMaker = "Cyrix";
    switch (id.wFamily) {
        case 4:
            if (id.wModel == 4) *s.pName = "MediaGX";
            if (id.wModel == 9) *s.pName = "5x86";
            break;
        case 5:
            if (id.wModel == 2) *s.pName = "6x86";
            if (id.wModel == 4) *s.pName = "GXm";
            if (id.wModel == 5) {
                *s.pMaker = "VIA";
                *s.pName = "Cyrix III";
            }
            break;
        case 6: *s.pName = "6x86MX/MII"; break;
        default: ApplyBrandString(s, true); break;
    }
}

void NameCentaur(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    *s.pMaker = "IDT";
    if (id.wFamily == 5 && id.wModel == 4) {
        *s.pName = "WinChip C6";
    } else if (id.wFamily == 5 && id.wModel == 8) {
        *s.pName = "WinChip 2";
    } else if (id.wFamily == 5 && id.wModel == 9) {
        *s.pName = "WinChip C3";
    } else {
        // Any other family or model keeps the IDT maker and takes its name from the brand string
        // if the processor has one.
        ApplyBrandString(s, true);
    }
}

// Other models get the maker but keep the seeded name, as no brand string is tried.
void NameRise(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    *s.pMaker = "Rise(TM)";
    if (id.wFamily == 5 && (id.wModel == 0 || id.wModel == 2)) *s.pName = "mP6(TM)";
}

void NameTransmeta(const CpuNameState& s) {
    *s.pMaker = "Transmeta";
    *s.pName = "Crusoe(TM)";
    s.pDetail->Empty();
    ApplyBrandString(s, false);
}
