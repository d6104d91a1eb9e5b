// smbios_table_fuzz.cpp - the stand-in host's dump and raw-table reader, and what it serves.
//
// Byte 0 chooses: bit 0 reads the rest as a raw table (else as a dump file), bits 1-3 the
// raw table's version, bits 4-7 a type to hide. Every structure served, by type or by
// handle, must be whole inside the table: header, formatted area and double-NUL string set.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/smbios/smbios_table.h"

namespace {

// The structure at p is framed inside the table's bytes.
void CheckFramed(const SmbiosTable& table, const SmbiosTable::Byte* p) {
    const std::vector<SmbiosTable::Byte>& bytes = table.Bytes();
    FUZZ_CHECK(p >= bytes.data() && p + 4 <= bytes.data() + bytes.size());
    const size_t at = static_cast<size_t>(p - bytes.data());
    const size_t nLength = p[1];
    FUZZ_CHECK(nLength >= 4 && at + nLength <= bytes.size());
    size_t end = at + nLength;
    while (end + 1 < bytes.size() && !(bytes[end] == 0 && bytes[end + 1] == 0)) ++end;
    FUZZ_CHECK(end + 1 < bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    if (nSize < 1) return 0;
    const std::uint8_t nChoice = pData[0];
    std::vector<std::uint8_t> bytes(pData + 1, pData + nSize);
    SmbiosTable table;
    std::string error;
    const bool bLoaded = (nChoice & 1) != 0 ? table.LoadTable(bytes, 2, (nChoice >> 1) & 7, &error)
                                            : table.LoadDump(bytes, &error);
    if (!bLoaded) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(table.StructureCount() > 0);
    const int nHidden = (nChoice >> 4) == 0 ? -1 : (nChoice >> 4) + 1;  // types 2 to 16
    if (nHidden >= 0) table.HideType(nHidden);

    // Every structure served by type; then by handle, each handle the served ones carry
    // (a hidden structure sharing it must not hide them), and the handles 0 and 0xFFFF.
    std::vector<int> handles = {0, 0xFFFF};
    size_t nServed = 0;
    for (int nType = 0; nType < 256; ++nType) {
        for (int i = 0;; ++i) {
            const SmbiosTable::Byte* p = table.FindByType(nType, i);
            if (p == nullptr) break;
            CheckFramed(table, p);
            FUZZ_CHECK(p[0] == nType && nType != nHidden);
            handles.push_back(p[2] | (p[3] << 8));
            ++nServed;
        }
    }
    FUZZ_CHECK(nServed <= table.StructureCount());
    for (int nHandle : handles) {
        const SmbiosTable::Byte* p = table.FindByHandle(nHandle);
        if (p == nullptr) {
            FUZZ_CHECK(nHandle == 0 || nHandle == 0xFFFF);
            continue;
        }
        CheckFramed(table, p);
        FUZZ_CHECK((p[2] | (p[3] << 8)) == nHandle && p[0] != nHidden);
    }
    return 0;
}
