// entry_point.cpp - the three SMBIOS entry-point layouts, decoded in one place.
#include "host/smbios/entry_point.h"

#include <cstring>

#include "framework/little_endian.h"

namespace {

// Sizes of the formatted entry points, so that no field is read past the bytes given.
const std::size_t kSmbios3Size = 0x18;
const std::size_t kSmbios2Size = 0x1F;
const std::size_t kLegacyDmiSize = 0x0F;

}  // namespace

bool DecodeSmbiosEntryPoint(const std::uint8_t* p, std::size_t n, SmbiosEntryPoint* pEntry) {
    const CLittleEndianReader fields(p, n);
    SmbiosEntryPoint entry;
    if (n >= kSmbios3Size && std::memcmp(p, "_SM3_", 5) == 0) {
        entry.kind = SmbiosEntryPoint::kSmbios3;
        entry.nMajor = p[7];
        entry.nMinor = p[8];
        entry.nTableLength = fields.Dword(0x0C);
        entry.qwTableAddress = fields.Qword(0x10);
    } else if (n >= kSmbios2Size && std::memcmp(p, "_SM_", 4) == 0) {
        entry.kind = SmbiosEntryPoint::kSmbios2;
        entry.nMajor = p[6];
        entry.nMinor = p[7];
        entry.nTableLength = fields.Word(0x16);
        entry.qwTableAddress = fields.Dword(0x18);
    } else if (n >= kLegacyDmiSize && std::memcmp(p, "_DMI_", 5) == 0) {
        entry.kind = SmbiosEntryPoint::kLegacyDmi;
        entry.nMajor = p[0x0E] >> 4;  // BCD revision
        entry.nMinor = p[0x0E] & 0x0F;
        entry.nTableLength = fields.Word(0x06);
        entry.qwTableAddress = fields.Dword(0x08);
    } else {
        return false;
    }
    *pEntry = entry;
    return true;
}
