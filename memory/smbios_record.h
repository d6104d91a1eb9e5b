// smbios_record.h - read-only view of one SMBIOS structure as the host serves it: header,
// formatted area, string set.
//
// Fields are read little-endian, byte by byte, and only inside the formatted area: a field
// that does not fit the record's length byte reads as 0, so the string set is never taken
// for a field.
#pragma once

#include <cstdint>

#include "framework/types.h"

class SmbiosRecord {
public:
    explicit SmbiosRecord(const BYTE* pStructure);

    BYTE Type() const { return m_pStructure[0]; }
    int Length() const { return m_pStructure[1]; }
    // True when nWidth bytes at nOffset lie inside the formatted area.
    bool Holds(int nOffset, int nWidth) const { return nOffset >= 0 && nOffset + nWidth <= Length(); }

    BYTE Byte(int nOffset) const;
    WORD Word(int nOffset) const;
    DWORD Dword(int nOffset) const;
    std::uint64_t Qword(int nOffset) const;
    // The string whose number the byte at nOffset holds; null for number 0, a number past
    // the string set or a field outside the formatted area.
    const char* String(int nOffset) const;

private:
    const BYTE* m_pStructure;
    const char* m_pStrings;
    const char* m_pStringsEnd;
};
