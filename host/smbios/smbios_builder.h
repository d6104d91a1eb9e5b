// smbios_builder.h - builds SMBIOS structure tables byte by byte: for the host's built-in
// sample table and for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One structure: a formatted area of a given length (header filled in) and its strings.
class SmbiosStructure {
public:
    SmbiosStructure(std::uint8_t nType, std::uint8_t nLength, std::uint16_t nHandle);

    // Fields at offsets within the formatted area, little-endian. Writes past the formatted
    // area grow it (the length byte is left as given, for deliberately short records).
    SmbiosStructure& Byte(size_t nOffset, std::uint8_t nValue);
    SmbiosStructure& Word(size_t nOffset, std::uint16_t nValue);
    SmbiosStructure& Dword(size_t nOffset, std::uint32_t nValue);
    // Appends a string to the string set and returns its string number (1 for the first).
    std::uint8_t AddString(const std::string& text);
    // Sets a string field: the text is added and its number stored at nOffset.
    SmbiosStructure& String(size_t nOffset, const std::string& text);

    // Formatted area (as long as the length byte says) followed by the string set.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::vector<std::uint8_t> m_area;
    std::vector<std::string> m_strings;
};

class SmbiosBuilder {
public:
    SmbiosBuilder& Add(const SmbiosStructure& structure);
    SmbiosBuilder& AddRaw(const std::vector<std::uint8_t>& bytes);
    // The end-of-table structure (type 127).
    SmbiosBuilder& End(std::uint16_t nHandle = 0xFEFF);
    const std::vector<std::uint8_t>& Bytes() const { return m_table; }

private:
    std::vector<std::uint8_t> m_table;
};

// A file in the layout of `dmidecode --dump-bin`: a 2.x ("_SM_") entry point, or a 3.x
// ("_SM3_") one when nMajor is 3 or more, and the table at offset 0x20.
std::vector<std::uint8_t> MakeSmbiosDump(const std::vector<std::uint8_t>& table, int nMajor, int nMinor);
