// smbios_table.cpp - framing checks and indexes of an SMBIOS structure table.
#include "host/smbios/smbios_table.h"

#include <cstdio>
#include <cstring>

#include "host/smbios/entry_point.h"

namespace {

const int kEndOfTable = 127;

std::string Describe(const char* pszFormat, size_t nOffset, int nValue = 0) {
    char szLine[160];
    std::snprintf(szLine, sizeof szLine, pszFormat, static_cast<unsigned>(nOffset), nValue);
    return szLine;
}

unsigned Word(const std::vector<SmbiosTable::Byte>& b, size_t at) { return b[at] | (b[at + 1] << 8); }


}  // namespace

bool SmbiosTable::LoadTable(std::vector<Byte> table, int nMajor, int nMinor, std::string* pError) {
    m_table = std::move(table);
    m_nMajor = nMajor;
    m_nMinor = nMinor;
    m_offsets.clear();
    m_byType.clear();
    m_byHandle.clear();

    const size_t nSize = m_table.size();
    size_t at = 0;
    // Fewer than four bytes left cannot start a structure: trailing padding, not a structure.
    while (at + 4 <= nSize) {
        const int nType = m_table[at];
        const size_t nLength = m_table[at + 1];
        if (nLength < 4) {
            *pError = Describe("structure at offset 0x%X has length %d, below 4", at, static_cast<int>(nLength));
            return false;
        }
        if (at + nLength > nSize) {
            *pError = Describe("structure at offset 0x%X (type %d) runs past the end of the table", at, nType);
            return false;
        }
        size_t end = at + nLength;
        while (end + 1 < nSize && !(m_table[end] == 0 && m_table[end + 1] == 0)) ++end;
        if (end + 1 >= nSize) {
            *pError = Describe("strings of the structure at offset 0x%X (type %d) run past the end of the table", at, nType);
            return false;
        }
        m_offsets.push_back(at);
        m_byType[nType].push_back(at);
        m_byHandle.emplace(static_cast<int>(Word(m_table, at + 2)), at);
        at = end + 2;
        if (nType == kEndOfTable) break;
    }
    if (m_offsets.empty()) {
        *pError = "the table holds no SMBIOS structure";
        return false;
    }
    return true;
}

bool SmbiosTable::LoadDump(const std::vector<Byte>& file, std::string* pError) {
    SmbiosEntryPoint entry;
    if (!DecodeSmbiosEntryPoint(file.data(), file.size(), &entry) || entry.kind == SmbiosEntryPoint::kLegacyDmi) {
        *pError = "not an SMBIOS dump: no \"_SM_\" or \"_SM3_\" entry point at offset 0";
        return false;
    }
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
            *pError = Describe("the table at offset 0x%X is truncated: the entry point names %d bytes", nAddress,
                               static_cast<int>(nLength));
            return false;
        }
        nLength = nAvailable;
    }
    std::vector<Byte> table(file.begin() + static_cast<long>(nAddress), file.begin() + static_cast<long>(nAddress + nLength));
    return LoadTable(std::move(table), nMajor, nMinor, pError);
}

const SmbiosTable::Byte* SmbiosTable::FindByType(int nType, int nInstance) const {
    nType &= 0xFF;
    if (nInstance < 0 || m_hiddenTypes.count(nType) != 0) return nullptr;
    const auto it = m_byType.find(nType);
    if (it == m_byType.end() || static_cast<size_t>(nInstance) >= it->second.size()) return nullptr;
    return m_table.data() + it->second[static_cast<size_t>(nInstance)];
}

const SmbiosTable::Byte* SmbiosTable::FindByHandle(int nHandle) const {
    const auto it = m_byHandle.find(nHandle & 0xFFFF);
    if (it == m_byHandle.end()) return nullptr;
    const Byte* pStructure = m_table.data() + it->second;
    return IsHidden(pStructure) ? nullptr : pStructure;
}
