// cpu_intel_tables.cpp - the naming tables of Intel processors: families 4, 5, 6 and 15,
// then the brand index.
#include "probes/cpu_name.h"
#include "probes/cpu_vendor_tables.h"

namespace {

// Chooses maker, name and detail texts for an Intel processor and writes them through the pointers
// in CpuNameState. NameIntel sets the maker, lets the family pick a general name that model, type,
// stepping or a CPUID leaf 2 byte may refine, and applies the brand index last, so a listed index
// overrides the family's choice. A null text in the tables means that the current one is kept.
bool IsOemOrDual(WORD wType) { return wType == 0 || wType == 2; }

void NameFamily4(const CpuNameState& s) {
    struct Row {
        const char* pszName;
        const char* pszDetail;
    };
    static const Row kRows[] = {
        {"486(TM)DX", "25/33"}, {"486(TM)", "50"}, {"486SX", nullptr}, {"DX2(TM)", nullptr}, {"486 SL", nullptr},
        {"SX2(TM)", nullptr},   {nullptr, nullptr}, {"DX2(TM)", "Writeback Enhanced"},
        {"DX4(TM) or DX4(TM) OverDrive(R)", nullptr},
    };
    const WORD wModel = s.pIdentity->wModel;
    // The bound is tested before the row is read. Model 6 has an empty row and, like models above
    // 8, leaves name and detail as they were.
    if (wModel >= sizeof kRows / sizeof kRows[0] || kRows[wModel].pszName == nullptr) return;
    *s.pName = kRows[wModel].pszName;
    if (kRows[wModel].pszDetail != nullptr) *s.pDetail = kRows[wModel].pszDetail;
}

void NameFamily5(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    // Type 0 alone qualifies: a type 2 processor of model 1 goes on to the plain name below.
    if (id.wType == 0 && id.wModel == 1) {
        *s.pName = "Pentium(R)/Pentium(R) OverDrive(R)";
        *s.pDetail = "60/66";
        return;
    }
    *s.pName = "Pentium(R)";
    static const char kMmx[] = "Pentium(R) Processor with MMX(TM)";
    // The stepping indexes the list directly, so 11 gives "(Step B)" and 12 gives "(Step C)". Null
    // entries and steppings from 13 up add no detail.
    if (IsOemOrDual(id.wType) && id.wModel == 2) {
        static const char* const kSteps[13] = {nullptr,    "(Step 1)", "(Step 2)", nullptr, "(Step 4)",
                                               "(Step 5)", "(Step 6)", nullptr,    nullptr, nullptr,
                                               nullptr,    "(Step B)", "(Step C)"};
        if (id.wStepping < 13 && kSteps[id.wStepping] != nullptr) *s.pDetail = kSteps[id.wStepping];
    } else if (IsOemOrDual(id.wType) && id.wModel == 7) {
        if (id.wStepping == 0) *s.pDetail = "(Step 0)";
    } else if (id.wType == 1 && id.wModel == 2) {
        *s.pName = "Pentium(R) OverDrive(R) Processor for Pentium";
    } else if (id.wType == 1 && id.wModel == 3) {
        *s.pName = "Pentium(R) OverDrive(R) Processor for Intel(R) 486(TM) Based System";
    } else if (IsOemOrDual(id.wType) && id.wModel == 4) {
        *s.pName = kMmx;
        *s.pDetail = id.wStepping == 4 ? "Model 4 (Step 4)" : id.wStepping == 3 ? "Model 4 (Step 3)" : "Model 4";
    } else if (IsOemOrDual(id.wType) && id.wModel == 8) {
        *s.pName = kMmx;
        *s.pDetail = "Model 8";
    }
}

// The model-7 list, shared by model 8 for 0x40 to 0x45; null keeps the name.
const char* Model7Name(BYTE d) {
    // The same byte reads differently by model: 0x42 is a Pentium III here but a Pentium II in
    // Model56Name, so the lists cannot be merged.
    switch (d) {
        case 0x40:
        case 0x41: return "Pentium(R) III Based Celeron(R)";
        case 0x42: return "Pentium(R) III";
        case 0x43: return "Pentium(R) III or Pentium(R) III Xeon(TM)";
        case 0x44:
        case 0x45: return "Pentium(R) III Xeon(TM)";
        default: return nullptr;
    }
}

const char* Model8Name(BYTE d) {
    switch (d) {
        case 0x81: return "Celeron(R)";
        case 0x82:
        case 0x83: return "Pentium(R) III or Pentium(R) III Xeon(TM)";
        case 0x84:
        case 0x85: return "Pentium(R) III Xeon(TM)";
        // 0x43 on model 8 is found in the model-7 list; a byte in neither list returns null, and
        // the general name set by NameFamily6 stays.
        default: return Model7Name(d);
    }
}

// Unlike the two lists above, this one has a default name and never returns null, so its result is
// assigned without SetIfGiven.
const char* Model56Name(BYTE d) {
    switch (d) {
        case 0x40:
        case 0x41: return "Celeron(R)";
        case 0x42: return "Pentium(R) II";
        case 0x43: return "Pentium(R) II or Pentium(R) II Xeon(TM)";
        case 0x44:
        case 0x45: return "Pentium(R) II Xeon(TM)";
        default: return "Pentium(R) II Based CPU";
    }
}

void SetIfGiven(CString* pText, const char* psz) {
    if (psz != nullptr) *pText = psz;
}

void NameFamily6(const CpuNameState& s) {
    const CpuIdentity& id = *s.pIdentity;
    // The low byte of leaf 2's EDX serves twice: it refines the name for models 5 to 8 and selects
    // the cache text added to the detail at the end.
    const BYTE d = static_cast<BYTE>(s.pReadings->leaf2.dwEdx & 0xFF);
    *s.pName = "Pentium(R) Pro";
    switch (id.wModel) {
        case 1:
            if (IsOemOrDual(id.wType)) {
                if (id.wStepping == 1 || id.wStepping == 2) *s.pDetail = "150 (Step 1/2)";
                if (id.wStepping == 6) *s.pDetail = "180/200 (Step 6 )";
                if (id.wStepping == 7 || id.wStepping == 9) *s.pDetail = "166/180/200 (Step 7/9)";
            }
            break;
        case 3: *s.pName = "Pentium(R) II"; break;
        case 5:
        case 6: *s.pName = Model56Name(d); break;
        case 7:
            *s.pName = "Pentium(R) III or Pentium(R) III Based CPU";
            // The general name is already in place, so a byte that is not listed still leaves a
            // usable one.
            SetIfGiven(s.pName, Model7Name(d));
            break;
        case 8:
            *s.pName = "Celeron(R), Pentium(R) III or Pentium(R) III Xeon(TM)";
            SetIfGiven(s.pName, Model8Name(d));
            break;
        case 9: *s.pName = "Pentium(R) M"; break;
        case 10: *s.pName = "Pentium(R) III Xeon(TM)"; break;
        case 11: *s.pName = "Pentium(R) III"; break;
        case 12:
        case 13:
        case 14:
        case 15: *s.pName = "Pentium(R) III or Pentium(R) III Based CPU"; break;
        // Models without a case, such as 0, 2 and 4, keep the Pentium Pro name set before the
        // switch.
        default: break;
    }
    // Processors past the table (its catch-all models, or any with an extended model) are
    // named by their brand string where they have one: a Core 2 is no Pentium III.
    const DWORD dwExtendedModel = (s.pReadings->leaf1.dwEax >> 16) & 0xF;
    // Must follow the switch, whose name is the fallback. Signature 0x10676 has extended model 1,
    // so its brand string is tried even if wModel is below 12.
    if (id.wModel >= 12 || dwExtendedModel != 0) ApplyBrandString(s, true);
    *s.pDetail += GetL2CacheText(d);
}

void ApplyBrandIndex(const CpuNameState& s) {
    const BYTE nIndex = static_cast<BYTE>(s.pReadings->leaf1.dwEbx & 0xFF);
    const DWORD dwSignature = s.pReadings->leaf1.dwEax;
    // Compares the whole signature, not just the stepping: 0xF12 is early and 0xF13 is not, while
    // a family 6 signature such as 0x6B1 also counts as early.
    const bool bEarly = dwSignature < 0xF13;
    const char* pszName = nullptr;
    const char* pszMaker = nullptr;
    switch (nIndex) {
        case 1: pszName = "Celeron(R)"; break;
        case 2: pszName = "Pentium(R) III"; break;
        // Needs the exact signature; a different stepping of the same model gets the Xeon name.
        case 3: pszName = dwSignature == 0x6B1 ? "Celeron(R)" : "Pentium(R) III Xeon(TM)"; break;
        case 4: pszName = "Pentium(R) III"; break;
        case 6:
            pszMaker = "Mobile Intel(R)";
            pszName = "Pentium(R) III -M";
            break;
        case 7:
            pszMaker = "Mobile Intel(R)";
            pszName = "Celeron(R)";
            break;
        case 8: pszName = bEarly ? "Pentium(R) 4" : "Genuine processor"; break;
        case 9: pszName = "Pentium(R) 4"; break;
        case 10: pszName = "Celeron(R)"; break;
        case 11: pszName = bEarly ? "Xeon(TM) Processor MP" : "Xeon(TM)"; break;
        case 12: pszName = "Xeon(TM) Processor MP"; break;
        // The signature decides the maker as well as the name: 0xF12 gives an Intel(R) Xeon(TM),
        // 0xF24 a Mobile Intel(R) Pentium(R) 4 -M.
        case 14:
            if (bEarly) {
                pszName = "Xeon(TM)";
            } else {
                pszMaker = "Mobile Intel(R)";
                pszName = "Pentium(R) 4 -M";
            }
            break;
        case 15:
            pszMaker = "Mobile Intel(R)";
            pszName = "Celeron(R)";
            break;
        case 22: pszName = "Pentium(R) M"; break;
        // Index 0 and the gaps (5, 13, 16 to 21, above 22) leave both pointers null, so the texts
        // chosen so far survive.
        default: break;
    }
    // Just the mobile entries supply a maker; for the others the one set by NameIntel stands.
    SetIfGiven(s.pMaker, pszMaker);
    SetIfGiven(s.pName, pszName);
}

}  // namespace

void NameIntel(const CpuNameState& s) {
    *s.pMaker = "Intel(R)";
    switch (s.pIdentity->wFamily) {
        case 4: NameFamily4(s); break;
        case 5: NameFamily5(s); break;
        case 6: NameFamily6(s); break;
        case 15: *s.pName = "Pentium(R) 4"; break;
        // An unlisted family gets no name here, though the brand index may still supply one.
        default: break;
    }
    // Has to run after the family tables, which would otherwise overwrite it: family 15 with index
    // 10 turns from "Pentium(R) 4" into "Celeron(R)".
    ApplyBrandIndex(s);
}
