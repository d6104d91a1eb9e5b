// smbios_builder.cpp - SMBIOS structures, tables and dumps built byte by byte.
#include "host/smbios/smbios_builder.h"

// Builds SMBIOS structures, whole tables and dump files as byte vectors. A SmbiosStructure keeps
// its formatted area and its strings apart until Bytes() joins them. SmbiosBuilder appends such
// results in call order, and End() adds the closing structure. MakeSmbiosDump puts an entry point
// in front of a finished table.
SmbiosStructure::SmbiosStructure(std::uint8_t nType, std::uint8_t nLength, std::uint16_t nHandle)
    : m_area(nLength < 4 ? 4 : nLength, 0) {
    // The area has at least 4 bytes even when nLength is smaller, so these header writes stay in
    // bounds.
    m_area[0] = nType;
    m_area[1] = nLength;
    m_area[2] = static_cast<std::uint8_t>(nHandle);
    m_area[3] = static_cast<std::uint8_t>(nHandle >> 8);
}

SmbiosStructure& SmbiosStructure::Byte(size_t nOffset, std::uint8_t nValue) {
    // The gap up to the new offset is filled with zeros.
    if (nOffset >= m_area.size()) m_area.resize(nOffset + 1, 0);
    m_area[nOffset] = nValue;
    return *this;
}

SmbiosStructure& SmbiosStructure::Word(size_t nOffset, std::uint16_t nValue) {
    Byte(nOffset, static_cast<std::uint8_t>(nValue));
    return Byte(nOffset + 1, static_cast<std::uint8_t>(nValue >> 8));
}

SmbiosStructure& SmbiosStructure::Dword(size_t nOffset, std::uint32_t nValue) {
    // Low half first: 0x00180000 at offset 7 is stored as 00 00 18 00 in bytes 7 to 10.
    Word(nOffset, static_cast<std::uint16_t>(nValue));
    return Word(nOffset + 2, static_cast<std::uint16_t>(nValue >> 16));
}

std::uint8_t SmbiosStructure::AddString(const std::string& text) {
    m_strings.push_back(text);
    // Taken after the push, so the numbers start at 1, and 0 stays free to mean that a field has
    // no string.
    return static_cast<std::uint8_t>(m_strings.size());
}

SmbiosStructure& SmbiosStructure::String(size_t nOffset, const std::string& text) { return Byte(nOffset, AddString(text)); }

std::vector<std::uint8_t> SmbiosStructure::Bytes() const {
    // Cuts off what was written past the stated length: with length 0x1B, a byte set at 0x20 grows
    // the area to 33 bytes, but only 27 are copied.
    std::vector<std::uint8_t> bytes(m_area.begin(), m_area.begin() + m_area[1]);
    for (const std::string& text : m_strings) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // The string set has to end in two zeros. With strings, the last one's terminator is the first
    // of them ("AB" gives 41 42 00 00); without, both are added here.
    if (m_strings.empty()) bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

SmbiosBuilder& SmbiosBuilder::Add(const SmbiosStructure& structure) { return AddRaw(structure.Bytes()); }

SmbiosBuilder& SmbiosBuilder::AddRaw(const std::vector<std::uint8_t>& bytes) {
    m_table.insert(m_table.end(), bytes.begin(), bytes.end());
    return *this;
}

// With the default handle this adds six bytes: 7F 04 FF FE 00 00.
SmbiosBuilder& SmbiosBuilder::End(std::uint16_t nHandle) { return Add(SmbiosStructure(127, 4, nHandle)); }

std::vector<std::uint8_t> MakeSmbiosDump(const std::vector<std::uint8_t>& table, int nMajor, int nMinor) {
    std::vector<std::uint8_t> file(0x20, 0);
    const std::uint32_t nLength = static_cast<std::uint32_t>(table.size());
    auto put16 = [&](size_t at, std::uint32_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, std::uint32_t v) {
        put16(at, v);
        put16(at + 2, v >> 16);
    };
    auto checksum = [&](size_t from, size_t count, size_t at) {
        std::uint8_t sum = 0;
        for (size_t i = from; i < from + count; ++i) sum = static_cast<std::uint8_t>(sum + file[i]);
        // Makes the covered bytes add up to 0 modulo 256: a sum of 0x30 stores 0xD0. The target
        // byte lies inside the range and must still be 0 while summing.
        file[at] = static_cast<std::uint8_t>(0x100 - sum);
    };
    if (nMajor >= 3) {
        const char anchor[] = "_SM3_";
        for (int i = 0; i < 5; ++i) file[static_cast<size_t>(i)] = static_cast<std::uint8_t>(anchor[i]);
        file[6] = 0x18;
        file[7] = static_cast<std::uint8_t>(nMajor);
        file[8] = static_cast<std::uint8_t>(nMinor);
        file[0x0A] = 1;
        put32(0x0C, nLength);
        put32(0x10, 0x20);
        checksum(0, 0x18, 5);
    } else {
        const char anchor[] = "_SM_";
        for (int i = 0; i < 4; ++i) file[static_cast<size_t>(i)] = static_cast<std::uint8_t>(anchor[i]);
        file[5] = 0x1F;
        file[6] = static_cast<std::uint8_t>(nMajor);
        file[7] = static_cast<std::uint8_t>(nMinor);
        const char dmi[] = "_DMI_";
        for (int i = 0; i < 5; ++i) file[0x10 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(dmi[i]);
        put16(0x16, nLength);
        put32(0x18, 0x20);
        // One decimal digit per half byte, so version 2.3 becomes 0x23.
        file[0x1E] = static_cast<std::uint8_t>(((nMajor & 0x0F) << 4) | (nMinor & 0x0F));
        // The inner checksum comes first, because the outer one covers bytes 0 to 0x1E and with
        // them the byte stored here.
        checksum(0x10, 0x0F, 0x15);
        checksum(0, 0x1F, 4);
    }
    file.insert(file.end(), table.begin(), table.end());
    return file;
}
