// smbios_table.cpp - framing checks and indexes of an SMBIOS structure table.
#include "host/smbios/smbios_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/little_endian.h"
#include "host/smbios/entry_point.h"

namespace {

const int kEndOfTable = 127;

std::string Describe(const char* pszFormat, size_t nOffset, int nValue = 0) {
    char szLine[160];
    std::snprintf(szLine, sizeof szLine, pszFormat, static_cast<unsigned>(nOffset), nValue);
    return szLine;
}

unsigned Word(const std::vector<SmbiosTable::Byte>& b, size_t at) {
    return CLittleEndianReader(b.data(), b.size()).Word(at);
}

// The low byte of the sum of nCount bytes from at: 0 for a correct checksum.
unsigned Checksum(const std::vector<SmbiosTable::Byte>& b, size_t at, size_t nCount) {
    unsigned nSum = 0;
    for (size_t i = 0; i < nCount; ++i) nSum += b[at + i];
    return nSum & 0xFF;
}

// Entry point lengths: "_SM_" with its "_DMI_" part, and "_SM3_".
const size_t kEntryPoint2Size = 0x1F;
const size_t kEntryPoint3Size = 0x18;

}  // namespace

bool SmbiosTable::LoadTable(std::vector<Byte> table, int nMajor, int nMinor, std::string* pError) {
    m_table = std::move(table);
    m_nMajor = nMajor;
    m_nMinor = nMinor;
    m_offsets.clear();
    m_byType.clear();
    m_byHandle.clear();
    m_warnings.clear();

    const size_t nSize = m_table.size();
    // Room for the structures of an average length or more, so that the index seldom grows.
    m_offsets.reserve(nSize / 16 + 1);
    size_t at = 0;
    // A structure whose framing fails ends the table there, as dmidecode and the Linux kernel
    // end it: what came before is served, and the fault is named.
    std::string fault;
    // Fewer than four bytes left cannot start a structure: trailing padding, not a structure.
    while (at + 4 <= nSize) {
        const int nType = m_table[at];
        const size_t nLength = m_table[at + 1];
        if (nLength < 4) {
            fault = Describe("structure at offset 0x%X has length %d", at, static_cast<int>(nLength));
            if (m_offsets.empty()) fault += ", below 4";
            break;
        }
        if (at + nLength > nSize) {
            fault = Describe("structure at offset 0x%X (type %d) runs past the end of the table", at, nType);
            break;
        }
        // The string set ends at the first two NULs in a row: NUL to NUL, not byte by byte.
        size_t end = at + nLength;
        for (;;) {
            const void* pNul = end < nSize ? std::memchr(m_table.data() + end, 0, nSize - end) : nullptr;
            end = pNul != nullptr ? static_cast<size_t>(static_cast<const Byte*>(pNul) - m_table.data()) : nSize;
            if (end + 1 >= nSize || m_table[end + 1] == 0) break;
            ++end;
        }
        if (end + 1 >= nSize) {
            fault = Describe("strings of the structure at offset 0x%X (type %d) run past the end of the table", at, nType);
            break;
        }
        m_offsets.push_back(at);
        at = end + 2;
        if (nType == kEndOfTable) break;
    }
    if (m_offsets.empty()) {
        *pError = fault.empty() ? std::string("the table holds no SMBIOS structure") : fault;
        return false;
    }
    m_byType.reserve(m_offsets.size());
    m_byHandle.reserve(m_offsets.size());
    for (const size_t offset : m_offsets) {
        m_byType.emplace_back(static_cast<int>(m_table[offset]), offset);
        m_byHandle.emplace_back(static_cast<int>(Word(m_table, offset + 2)), offset);
    }
    // The offsets grow in table order, so sorting the pairs keeps each key's run in it.
    std::sort(m_byType.begin(), m_byType.end());
    std::sort(m_byHandle.begin(), m_byHandle.end());
    if (!fault.empty()) m_warnings.push_back(fault + ": the table ends there");
    return true;
}

bool SmbiosTable::LoadDump(const std::vector<Byte>& file, std::string* pError) {
    SmbiosEntryPoint entry;
    if (!DecodeSmbiosEntryPoint(file.data(), file.size(), &entry) || entry.kind == SmbiosEntryPoint::kLegacyDmi) {
        // An anchor without the rest of its entry point is a file cut short, not another kind.
        const bool bVersion3 = file.size() >= 5 && std::memcmp(file.data(), "_SM3_", 5) == 0;
        const bool bVersion2 = !bVersion3 && file.size() >= 4 && std::memcmp(file.data(), "_SM_", 4) == 0;
        if (bVersion3 || bVersion2) {
            char szLine[160];
            std::snprintf(szLine, sizeof szLine, "the %s entry point is cut short: the file holds %u of its %u bytes",
                          bVersion3 ? "_SM3_" : "_SM_", static_cast<unsigned>(file.size()),
                          static_cast<unsigned>(bVersion3 ? kEntryPoint3Size : kEntryPoint2Size));
            *pError = szLine;
        } else {
            *pError = "not an SMBIOS dump: no \"_SM_\" or \"_SM3_\" entry point at offset 0";
        }
        return false;
    }
    const bool bVersion3 = entry.kind == SmbiosEntryPoint::kSmbios3;
    const int nMajor = entry.nMajor;
    const int nMinor = entry.nMinor;
    size_t nLength = entry.nTableLength;
    if (entry.qwTableAddress >= file.size()) {
        char szLine[160];
        std::snprintf(szLine, sizeof szLine, "the entry point puts the table at offset 0x%llX, past the end of the file",
                      static_cast<unsigned long long>(entry.qwTableAddress));
        *pError = szLine;
        return false;
    }
    const size_t nAddress = static_cast<size_t>(entry.qwTableAddress);
    const size_t nAvailable = file.size() - nAddress;
    if (nLength > nAvailable) {
        // A 3.x length is only a maximum; a 2.x length is exact.
        if (nMajor < 3) {
            *pError = Describe("the table at offset 0x%X is truncated: the entry point names %d bytes",
                               static_cast<size_t>(nAddress), static_cast<int>(nLength));
            return false;
        }
        nLength = nAvailable;
    }
    std::vector<Byte> table(file.begin() + static_cast<long>(nAddress),
                            file.begin() + static_cast<long>(nAddress + nLength));
    if (!LoadTable(std::move(table), nMajor, nMinor, pError)) return false;
    CheckEntryPoint(file, bVersion3);
    return true;
}

// Sloppy firmware writes wrong checksums: the table is served, and the fault named.
void SmbiosTable::CheckEntryPoint(const std::vector<Byte>& file, bool bVersion3) {
    const size_t nFixed = bVersion3 ? kEntryPoint3Size : kEntryPoint2Size;
    // The entry point's own length byte, when the file holds that many bytes.
    size_t nLength = file[bVersion3 ? 6 : 5];
    if (nLength < nFixed || nLength > file.size()) nLength = nFixed;
    const unsigned nSum = Checksum(file, 0, nLength);
    if (nSum != 0)
        m_warnings.push_back(Describe(bVersion3 ? "the _SM3_ entry point's checksum is wrong: its %u bytes sum to 0x%02X"
                                                : "the _SM_ entry point's checksum is wrong: its %u bytes sum to 0x%02X",
                                      nLength, static_cast<int>(nSum)));
    if (bVersion3) return;
    if (std::memcmp(file.data() + 0x10, "_DMI_", 5) != 0) {
        m_warnings.push_back("the _SM_ entry point has no \"_DMI_\" anchor at offset 0x10");
        return;
    }
    const unsigned nIntermediate = Checksum(file, 0x10, 0x0F);
    if (nIntermediate != 0)
        m_warnings.push_back(Describe("the _SM_ entry point's _DMI_ checksum is wrong: its %u bytes sum to 0x%02X", 0x0F,
                                      static_cast<int>(nIntermediate)));
}

const SmbiosTable::Byte* SmbiosTable::FindByType(int nType, int nInstance) const {
    nType &= 0xFF;
    if (nInstance < 0 || m_hiddenTypes.count(nType) != 0) return nullptr;
    const auto first = std::lower_bound(m_byType.begin(), m_byType.end(), std::make_pair(nType, size_t(0)));
    if (m_byType.end() - first <= nInstance || first[nInstance].first != nType) return nullptr;
    return m_table.data() + first[nInstance].second;
}

const SmbiosTable::Byte* SmbiosTable::FindByHandle(int nHandle) const {
    nHandle &= 0xFFFF;
    for (auto it = std::lower_bound(m_byHandle.begin(), m_byHandle.end(), std::make_pair(nHandle, size_t(0)));
         it != m_byHandle.end() && it->first == nHandle; ++it) {
        const Byte* pStructure = m_table.data() + it->second;
        if (!IsHidden(pStructure)) return pStructure;
    }
    return nullptr;
}
