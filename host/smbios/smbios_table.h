// smbios_table.h - an SMBIOS structure table held by the stand-in host: loaded from a raw
// table or a dmidecode dump, its framing checked, and indexed by type and by handle.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SmbiosTable {
public:
    typedef std::uint8_t Byte;

    // A raw structure table (as /sys/firmware/dmi/tables/DMI holds it) of the given version.
    // The table ends before the first structure whose framing is broken (a length byte below
    // 4, a formatted area or a string set that runs past the end); a warning names where.
    // False, with one line in *pError, when not even the first structure is whole.
    bool LoadTable(std::vector<Byte> table, int nMajor, int nMinor, std::string* pError);
    // A file in the layout of `dmidecode --dump-bin`: an "_SM_" or "_SM3_" entry point at
    // offset 0 and the table at the offset it names. A wrong checksum or a missing "_DMI_"
    // anchor is served all the same, with a warning.
    bool LoadDump(const std::vector<Byte>& file, std::string* pError);

    // One line for each fault the last load passed over.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // Structures of this type act as if they did not exist, by type and by handle.
    void HideType(int nType) { m_hiddenTypes.insert(nType & 0xFF); }

    // The n-th structure of the type (0 first) in table order; null when there is none.
    const Byte* FindByType(int nType, int nInstance) const;
    // The first structure with the handle that is not of a hidden type; null when there is none.
    const Byte* FindByHandle(int nHandle) const;

    int Major() const { return m_nMajor; }
    int Minor() const { return m_nMinor; }
    size_t StructureCount() const { return m_offsets.size(); }
    const std::vector<Byte>& Bytes() const { return m_table; }

private:
    bool IsHidden(const Byte* pStructure) const { return m_hiddenTypes.count(pStructure[0]) != 0; }
    void CheckEntryPoint(const std::vector<Byte>& file, bool bVersion3);

    std::vector<Byte> m_table;
    int m_nMajor = 0;
    int m_nMinor = 0;
    std::vector<size_t> m_offsets;
    // (type, offset) and (handle, offset) of every structure, in the order of the key and then
    // of the table: the structures of a type, and of a handle (a firmware may repeat one), are
    // runs found by halving. Two arrays, so that loading a table costs few allocations.
    typedef std::vector<std::pair<int, size_t>> KeyIndex;
    KeyIndex m_byType;
    KeyIndex m_byHandle;
    std::vector<std::string> m_warnings;
    std::set<int> m_hiddenTypes;
};
