// fuzz_table.h - the SMBIOS table of a fuzz input, read alike by the targets that serve one.
//
// Byte 0 chooses: bits 0-3 hide types 16, 17, 5 and 6, bits 4-6 the version a raw table is
// served as (bit 7 is the target's own). The rest is a dump file when it starts with an entry
// point, else a raw structure table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/smbios/smbios_table.h"

// Loads the input's table into pTable, its choices applied; false when the bytes hold none.
inline bool LoadFuzzTable(const std::uint8_t* pData, std::size_t nSize, SmbiosTable* pTable) {
    static const int kHideableTypes[4] = {16, 17, 5, 6};
    static const int kVersions[8][2] = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 6}, {2, 7}, {3, 0}, {3, 3}};
    if (nSize < 1) return false;
    const std::uint8_t nChoice = pData[0];
    std::vector<std::uint8_t> bytes(pData + 1, pData + nSize);
    std::string error;
    const bool bDump = bytes.size() >= 4 && bytes[0] == '_' && bytes[1] == 'S' && bytes[2] == 'M';
    const int* pVersion = kVersions[(nChoice >> 4) & 7];
    if (!(bDump ? pTable->LoadDump(bytes, &error) : pTable->LoadTable(std::move(bytes), pVersion[0], pVersion[1], &error)))
        return false;
    for (int i = 0; i < 4; ++i)
        if ((nChoice & (1 << i)) != 0) pTable->HideType(kHideableTypes[i]);
    return true;
}
