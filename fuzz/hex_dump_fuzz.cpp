// hex_dump_fuzz.cpp - the hex dump into caller buffers of fuzzed sizes between guard zones.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fileinfo/text/hex_dump.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    FuzzedDataProvider input(pData, nSize);
    const int nBufferSize = input.ConsumeIntegralInRange<int>(-2, 8192);
    const int bCrLf = input.ConsumeBool() ? 1 : 0;
    const bool bNullPrefix = input.ConsumeBool();
    const int nCountShift = input.ConsumeIntegralInRange<int>(-2, 2);
    GuardedText prefix(input.ConsumeRandomLengthString(40));
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    GuardedBuffer data(static_cast<int>(bytes.size()));
    if (!bytes.empty()) std::memcpy(data.Data(), bytes.data(), bytes.size());
    // The count never claims more than the data holds, but may be short or negative.
    int nCount = data.Size() + (nCountShift < 0 ? nCountShift : 0);
    if (nCountShift == 2) nCount = -1;
    GuardedBuffer buffer(nBufferSize);
    const int nResult = HexDump(buffer.Data(), nBufferSize, data.Data(), nCount, bCrLf,
                                bNullPrefix ? nullptr : prefix.Get());
    if (nResult == 0) FUZZ_CHECK(buffer.HoldsTerminator());
    return 0;
}
