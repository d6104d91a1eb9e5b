// entry_point.cpp - the three SMBIOS entry-point layouts, decoded in one place.
#include "host/smbios/entry_point.h"

#include <cstring>

#include "framework/little_endian.h"

namespace {

// Sizes of the formatted entry points, so that no field is read past the bytes given.
const std::size_t kSmbios3Size = 0x18;
const std::size_t kSmbios2Size = 0x1F;
const std::size_t kLegacyDmiSize = 0x0F;

SmbiosEntryPoint Entry(SmbiosEntryPoint::Kind kind, int nMajor, int nMinor, std::size_t nTableLength,
                       std::uint64_t qwTableAddress) {
    SmbiosEntryPoint entry;
    entry.kind = kind;
    entry.nMajor = nMajor;
    entry.nMinor = nMinor;
    entry.nTableLength = nTableLength;
    entry.qwTableAddress = qwTableAddress;
    return entry;
}

}  // namespace

bool DecodeSmbiosEntryPoint(const std::uint8_t* p, std::size_t n, SmbiosEntryPoint* pEntry) {
    const CLittleEndianReader fields(p, n);
    if (n >= kSmbios3Size && std::memcmp(p, "_SM3_", 5) == 0) {
        *pEntry = Entry(SmbiosEntryPoint::kSmbios3, p[7], p[8], fields.Dword(0x0C), fields.Qword(0x10));
    } else if (n >= kSmbios2Size && std::memcmp(p, "_SM_", 4) == 0) {
        *pEntry = Entry(SmbiosEntryPoint::kSmbios2, p[6], p[7], fields.Word(0x16), fields.Dword(0x18));
    } else if (n >= kLegacyDmiSize && std::memcmp(p, "_DMI_", 5) == 0) {
        // The revision is one BCD byte.
        *pEntry =
            Entry(SmbiosEntryPoint::kLegacyDmi, p[0x0E] >> 4, p[0x0E] & 0x0F, fields.Word(0x06), fields.Dword(0x08));
    } else {
        return false;
    }
    return true;
}
