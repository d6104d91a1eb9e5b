// smbios_record.cpp - guarded field reads of an SMBIOS structure.
#include "memory/smbios_record.h"

#include "framework/little_endian.h"
#include "memory/smbios_strings.h"
#include "module/entry_points.h"

SmbiosRecord::SmbiosRecord(const BYTE* pStructure)
    : m_pStructure(pStructure),
      m_pStrings(reinterpret_cast<const char*>(pStructure + pStructure[1])),
      m_pStringsEnd(reinterpret_cast<const char*>(SkipSmbiosStrings(pStructure + pStructure[1]))) {}

namespace {

// The formatted area, header included: fields are read from it alone.
CLittleEndianReader FormattedArea(const BYTE* pStructure) { return CLittleEndianReader(pStructure, pStructure[1]); }

}  // namespace

// A negative offset lies outside the formatted area as much as one past its end.
BYTE SmbiosRecord::Byte(int nOffset) const { return nOffset < 0 ? 0 : FormattedArea(m_pStructure).Byte(nOffset); }

WORD SmbiosRecord::Word(int nOffset) const { return nOffset < 0 ? 0 : FormattedArea(m_pStructure).Word(nOffset); }

DWORD SmbiosRecord::Dword(int nOffset) const { return nOffset < 0 ? 0 : FormattedArea(m_pStructure).Dword(nOffset); }

std::uint64_t SmbiosRecord::Qword(int nOffset) const {
    if (!Holds(nOffset, 8)) return 0;
    return static_cast<std::uint64_t>(Dword(nOffset)) | (static_cast<std::uint64_t>(Dword(nOffset + 4)) << 32);
}

const char* SmbiosRecord::String(int nOffset) const {
    // String number k is name k - 1 of the set; number 0 (none) asks for -1 and gets null.
    return GetNthString(m_pStrings, static_cast<int>(Byte(nOffset)) - 1, m_pStringsEnd);
}
