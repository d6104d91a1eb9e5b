// entry_point.h - decoding an SMBIOS entry point ("_SM_", "_SM3_" or a bare "_DMI_"): the
// table's version, and where the table lies and how long it is.
#pragma once

#include <cstddef>
#include <cstdint>

struct SmbiosEntryPoint {
    enum Kind { kSmbios2, kSmbios3, kLegacyDmi };
    Kind kind = kSmbios2;
    int nMajor = 0;
    int nMinor = 0;
    // The table's physical address as the entry point names it (64 bits for "_SM3_").
    std::uint64_t qwTableAddress = 0;
    // "_SM_" and "_DMI_": the table's exact length; "_SM3_": its maximum length.
    std::size_t nTableLength = 0;
};

// Decodes the entry point at the start of the n bytes at p; false when they hold none of the
// three anchors with all of their fields.
bool DecodeSmbiosEntryPoint(const std::uint8_t* p, std::size_t n, SmbiosEntryPoint* pEntry);
