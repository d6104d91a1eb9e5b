// little_endian.h - little-endian fields of a run of bytes, read byte by byte and never past
// the run's end.
//
// Every binary format the module and the host read (SMBIOS records and entry points, executable
// headers, version resources, the archive, the sister module's record, firmware tables) is
// little-endian whatever the machine, and none of them is trusted to be as long as it claims:
// a field is read only when all of its bytes lie inside the run it is read from.
#pragma once

#include <cstddef>
#include <cstdint>

class CLittleEndianReader {
public:
    CLittleEndianReader(const void* pData, std::size_t nSize)
        : m_pData(static_cast<const std::uint8_t*>(pData)), m_nSize(pData != nullptr ? nSize : 0) {}

    std::size_t Size() const { return m_nSize; }
    // True when nWidth bytes at nOffset lie inside the run.
    bool Holds(std::size_t nOffset, std::size_t nWidth) const {
        return nWidth <= m_nSize && nOffset <= m_nSize - nWidth;
    }

    // The field at nOffset; 0 when it does not lie inside the run.
    std::uint8_t Byte(std::size_t nOffset) const { return Field<std::uint8_t>(nOffset); }
    std::uint16_t Word(std::size_t nOffset) const { return Field<std::uint16_t>(nOffset); }
    std::uint32_t Dword(std::size_t nOffset) const { return Field<std::uint32_t>(nOffset); }
    std::uint64_t Qword(std::size_t nOffset) const { return Field<std::uint64_t>(nOffset); }

    // The field of *pValue's width at nOffset: true when it lies inside the run, else false
    // with *pValue left alone.
    template <class T>
    bool Read(std::size_t nOffset, T* pValue) const {
        if (!Holds(nOffset, sizeof(T))) return false;
        *pValue = Field<T>(nOffset);
        return true;
    }

private:
    template <class T>
    T Field(std::size_t nOffset) const {
        if (!Holds(nOffset, sizeof(T))) return 0;
        std::uint64_t qwValue = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) qwValue = (qwValue << 8) | m_pData[nOffset + i];
        return static_cast<T>(qwValue);
    }

    const std::uint8_t* m_pData;
    std::size_t m_nSize;
};
