// cpuid_dump_fuzz.cpp - the CPUID dump reader on any bytes, then the processor naming over
// the readings it yields, with registry answers taken from the input.
//
// Input: a choice byte (bit 0: a processor name string exists, bit 1: override values
// exist), a length byte and that many bytes of the processor name string, a length byte and
// that many bytes of the override text, then the dump. Seeds are the shared dumps behind
// three zero bytes (the long Alder Lake dump cut after its first processor).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fileinfo/text/text_buffer.h"
#include "fuzz/fuzz_support.h"
#include "probes/cpu_name.h"
#include "probes/cpuid_dump.h"

namespace {

bool g_bHasName = false;
bool g_bHasOverride = false;
std::string g_name;
std::string g_override;

// The registry gives its texts up to their first NUL, as the system readers do.
bool ReadName(CString* pText) {
    if (!g_bHasName) return false;
    *pText = CString(g_name.c_str());
    return true;
}

bool ReadOverride(const char* pszName, CString* pText) {
    FUZZ_CHECK(pszName != nullptr);
    if (!g_bHasOverride) return false;
    // The override value was read into kCpuOverrideSize bytes; its text ends at its first NUL.
    std::size_t n = std::strlen(g_override.c_str());
    if (n > kCpuOverrideSize) n = kCpuOverrideSize;
    *pText = CString(g_override.c_str(), static_cast<int>(n));
    return true;
}

std::string TakeCounted(const std::uint8_t*& p, std::size_t& nLeft) {
    if (nLeft == 0) return std::string();
    std::size_t n = *p++;
    --nLeft;
    if (n > nLeft) n = nLeft;
    std::string text(reinterpret_cast<const char*>(p), n);
    p += n;
    nLeft -= n;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    DropDebugOutput();
    const std::uint8_t* p = pData;
    std::size_t nLeft = nSize;
    const std::uint8_t nChoice = nLeft > 0 ? (--nLeft, *p++) : 0;
    g_bHasName = (nChoice & 1) != 0;
    g_bHasOverride = (nChoice & 2) != 0;
    g_name = TakeCounted(p, nLeft);
    g_override = TakeCounted(p, nLeft);

    // The dump in a block of exactly its bytes, no terminator: nothing may be read past it.
    GuardedBuffer dump(static_cast<int>(nLeft));
    if (nLeft > 0) std::memcpy(dump.Data(), p, nLeft);
    CpuReadings readings;
    std::memset(&readings, 0xA5, sizeof readings);
    const int nReadings = ParseCpuidDump(dump.Data(), nLeft, &readings);
    FUZZ_CHECK(nReadings >= 0);
    FUZZ_CHECK(nReadings <= static_cast<int>(nLeft));
    if (nReadings > 0) FUZZ_CHECK(HasCpuid(readings));

    const CpuNameRegistry registry{&ReadName, &ReadOverride};
    const CpuNameTexts texts = NameCpu(readings, registry);
    // The texts as GetCpuName hands them out: each into its own guarded buffer.
    const CString* const kTexts[3] = {&texts.strMaker, &texts.strName, &texts.strDetail};
    for (const CString* pText : kTexts) {
        GuardedBuffer buffer(kCpuNameBufferSize);
        CopyToBuffer(*pText, pText->GetLength(), buffer.Data(), buffer.Size());
        FUZZ_CHECK(buffer.HoldsTerminator());
        // What the buffer holds is the text, or the start of it where it was cut.
        FUZZ_CHECK(std::strncmp(buffer.Data(), pText->GetString(), std::strlen(buffer.Data())) == 0);
    }
    return 0;
}
