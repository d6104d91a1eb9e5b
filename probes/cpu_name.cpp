// cpu_name.cpp - the processor naming steps: identity, vendor branch, registry name and
// overrides; GetCpuName on this processor.
#include "probes/cpu_name.h"

#include <cstring>

#include "fileinfo/text/text_buffer.h"
#include "probes/cpuid.h"
#include "probes/cpu_vendor_tables.h"

// Turns raw CPUID readings into three display texts: maker, name and detail. GetCpuName takes the
// readings and registry functions and passes them to NameCpu, which works out the identity, seeds
// generic texts and lets a vendor branch overwrite them through the pointers in CpuNameState. The
// registry comes last: a processor name fills a maker still empty, then override values replace
// what was decided. GetL2CacheText stands apart from that path and uses the descriptor's low four
// bits as a table index, so 0x43 gives " 512KB L2 Cache" and 0x46 gives an empty text.
CString GetL2CacheText(BYTE nDescriptor) {
    static const char* const kTexts[6] = {" No L2 Cache",  " 128KB L2 Cache", " 256KB L2 Cache",
                                          " 512KB L2 Cache", " 1MB L2 Cache",  " 2MB L2 Cache"};
    const int nLow = nDescriptor & 0x0F;
    const int nHigh = nDescriptor & 0xF0;
    if ((nHigh == 0x40 || nHigh == 0x80) && nLow <= 5) return CString(kTexts[nLow]);
    return CString();
}

namespace {

// The 12 characters of a leaf's EBX, EDX, ECX (the vendor order) or EBX, ECX, EDX.
bool SpellsTransmetaCpu(const CpuidRegisters& leaf) {
    static const char kText[] = "TransmetaCPU";
    // Exactly 12 characters and no NUL, which is why the comparison below is memcmp and not
    // strcmp.
    char vendorOrder[12], registerOrder[12];
    const DWORD a[3] = {leaf.dwEbx, leaf.dwEdx, leaf.dwEcx};
    const DWORD b[3] = {leaf.dwEbx, leaf.dwEcx, leaf.dwEdx};
    RegistersAsText(vendorOrder, a, 3);
    RegistersAsText(registerOrder, b, 3);
    return std::memcmp(vendorOrder, kText, 12) == 0 || std::memcmp(registerOrder, kText, 12) == 0;
}

// The comparison covers the whole vendor text, so the blank that ends "UMC UMC UMC " counts. A
// vendor that matches no branch leaves the seeded texts as they were. The extended leaf is looked
// at only after every vendor string has failed to match.
void NameByVendor(const CpuNameState& s) {
    const char* pszVendor = s.pIdentity->szVendor;
    auto is = [pszVendor](const char* psz) { return std::strcmp(pszVendor, psz) == 0; };
    if (is("GenuineIntel")) {
        NameIntel(s);
    } else if (is("AuthenticAMD")) {
        NameAmd(s);
    } else if (is("CyrixInstead")) {
        NameCyrix(s);
    } else if (is("NexGenDriven")) {
        *s.pMaker = "NextGen";
        *s.pName = "Nx586";
    } else if (is("UMC UMC UMC ")) {
        *s.pMaker = "UMC";
        *s.pName = "U486/U5";
    } else if (is("CentaurHauls")) {
        NameCentaur(s);
    } else if (is("RiseRiseRise")) {
        NameRise(s);
    } else if (is("GenuineTMx86") || SpellsTransmetaCpu(s.pReadings->extended[0])) {
        NameTransmeta(s);
    }
}

// The text changes only when the registry function exists and reports success; otherwise the
// decided text stays.
void ApplyOverride(const CpuNameRegistry& registry, const CString& valueName, CString* pText) {
    CString value;
    if (registry.pfnReadOverride != nullptr && registry.pfnReadOverride(valueName, &value)) *pText = value;
}

}  // namespace

CpuNameTexts NameCpu(const CpuReadings& readings, const CpuNameRegistry& registry) {
    CpuNameTexts texts;
    const CpuIdentity id = CpuIdentityOf(readings);
    if (id.bCpuid) {
        texts.strMaker = id.szVendor;
        // Seeds the name for processors no table knows, in decimal, such as "GenuineIntel Family 6
        // Model 7 Step 3". Vendor functions rely on this when they return without setting a name.
        texts.strName.Format("%s Family %d Model %d Step %d", id.szVendor, id.wFamily, id.wModel, id.wStepping);
    }
    // Points at locals of this call, so the vendor functions write straight into the texts
    // returned below.
    const CpuNameState s = {&id, &readings, &texts.strMaker, &texts.strName, &texts.strDetail};
    // Families 1 and 2 are the classes CpuIdentityOf gives to processors without CPUID. Family 3
    // enters neither branch and keeps its seeded texts.
    if (id.wFamily == 1 || id.wFamily == 2) {
        texts.strMaker = "Intel(R)";
        texts.strName = id.wFamily == 1 ? "i80386" : "i80486";
        texts.strDetail = "(or Compatible)";
    } else if (id.wFamily >= 4) {
        NameByVendor(s);
    }
    // The maker can still be empty here when CPUID exists but leaf 0 spells no vendor and no
    // branch supplied one.
    if (texts.strMaker.IsEmpty() && registry.pfnReadProcessorName != nullptr) {
        CString processorName;
        if (registry.pfnReadProcessorName(&processorName)) texts.strMaker = processorName;
    }
    if (texts.strMaker.IsEmpty()) texts.strMaker = "Unknown";
    if (id.bCpuid) {
        // The low byte of leaf 2 EDX makes an override name more specific. Family 6, model 7 and
        // byte 0x43 give "GenuineIntel 6 7 43 N" for the name and the same with "A" for the
        // detail; the numbers are hexadecimal, unlike those in the seeded name.
        const unsigned nDescriptor = readings.leaf2.dwEdx & 0xFF;
        CString valueName;
        ApplyOverride(registry, id.szVendor, &texts.strMaker);
        // Of two values for one text, the one tried later wins.
        valueName.Format("%s %X %X %X N", id.szVendor, id.wFamily, id.wModel, nDescriptor);
        ApplyOverride(registry, valueName, &texts.strName);
        valueName.Format("%s %X %X N", id.szVendor, id.wFamily, id.wModel);
        ApplyOverride(registry, valueName, &texts.strName);
        valueName.Format("%s %X %X %X A", id.szVendor, id.wFamily, id.wModel, nDescriptor);
        ApplyOverride(registry, valueName, &texts.strDetail);
        valueName.Format("%s %X %X A", id.szVendor, id.wFamily, id.wModel);
        ApplyOverride(registry, valueName, &texts.strDetail);
    }
    return texts;
}

int GetCpuName(char* pszMaker, char* pszName, char* pszDetail) {
    try {
        // All three texts are finished before the first buffer is written.
        const CpuNameTexts texts = NameCpu(ReadCpuReadings(), SystemCpuNameRegistry());
        CopyToBuffer(texts.strMaker, pszMaker, kCpuNameBufferSize);
        CopyToBuffer(texts.strName, pszName, kCpuNameBufferSize);
        CopyToBuffer(texts.strDetail, pszDetail, kCpuNameBufferSize);
    } catch (...) {
        // Out of memory: empty texts, and no exception leaves the library.
        CopyToBuffer("", pszMaker, kCpuNameBufferSize);
        CopyToBuffer("", pszName, kCpuNameBufferSize);
        CopyToBuffer("", pszDetail, kCpuNameBufferSize);
    }
    return 1;
}
