// smbios_record.cpp - guarded field reads of an SMBIOS structure.
#include "memory/smbios_record.h"

#include "memory/smbios_strings.h"
#include "module/entry_points.h"

SmbiosRecord::SmbiosRecord(const BYTE* pStructure)
    : m_pStructure(pStructure),
      m_pStrings(reinterpret_cast<const char*>(pStructure + pStructure[1])),
      m_pStringsEnd(reinterpret_cast<const char*>(SkipSmbiosStrings(pStructure + pStructure[1]))) {}

BYTE SmbiosRecord::Byte(int nOffset) const { return Holds(nOffset, 1) ? m_pStructure[nOffset] : 0; }

WORD SmbiosRecord::Word(int nOffset) const {
    if (!Holds(nOffset, 2)) return 0;
    return static_cast<WORD>(m_pStructure[nOffset] | (m_pStructure[nOffset + 1] << 8));
}

DWORD SmbiosRecord::Dword(int nOffset) const {
    if (!Holds(nOffset, 4)) return 0;
    return static_cast<DWORD>(m_pStructure[nOffset]) | (static_cast<DWORD>(m_pStructure[nOffset + 1]) << 8) |
           (static_cast<DWORD>(m_pStructure[nOffset + 2]) << 16) | (static_cast<DWORD>(m_pStructure[nOffset + 3]) << 24);
}

std::uint64_t SmbiosRecord::Qword(int nOffset) const {
    if (!Holds(nOffset, 8)) return 0;
    return static_cast<std::uint64_t>(Dword(nOffset)) | (static_cast<std::uint64_t>(Dword(nOffset + 4)) << 32);
}

const char* SmbiosRecord::String(int nOffset) const {
    // String number k is name k - 1 of the set; number 0 (none) asks for -1 and gets null.
    return GetNthString(m_pStrings, static_cast<int>(Byte(nOffset)) - 1, m_pStringsEnd);
}
