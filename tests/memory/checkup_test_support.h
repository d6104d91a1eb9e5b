// checkup_test_support.h - what the memory check-up's tests share: the records of a
// check-up table built byte by byte, the check-up run over them, and its findings by key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "memory/checkup_facts.h"
#include "memory/checkup_rules.h"
#include "tests/memory/memory_test_support.h"

namespace checkup {

const std::uint8_t kDdr4 = 0x1A;
const std::uint16_t kNotProvided = 0xFFFE;

// A Physical Memory Array of system memory in the 2.7 layout: sockets, Maximum Capacity in
// KB (0x80000000 hands over to the Extended Maximum Capacity in bytes), Memory Error Correction.
inline SmbiosStructure Array(std::uint16_t wHandle, std::uint16_t wSockets, std::uint32_t dwMaximumKb,
                             std::uint8_t nCorrection = 3, std::uint64_t qwExtendedBytes = 0) {
    SmbiosStructure array(16, 0x17, wHandle);
    array.Byte(0x04, 3).Byte(0x05, 3).Byte(0x06, nCorrection).Dword(0x07, dwMaximumKb).Word(0x0B, kNotProvided);
    array.Word(0x0D, wSockets).Dword(0x0F, static_cast<std::uint32_t>(qwExtendedBytes));
    array.Dword(0x13, static_cast<std::uint32_t>(qwExtendedBytes >> 32));
    return array;
}

// A Memory Device of the 3.3 layout: a DDR4 DIMM of the size given (0: an empty socket),
// 72/64 bits wide, rated and configured at 2400 MT/s, locator "DIMM<n>" for handle low byte
// n, manufacturer "Samsung", part "M393A2K40", a serial of its own, Memory Technology DRAM.
inline SmbiosStructure Dimm(std::uint16_t wHandle, std::uint16_t wArray, std::uint16_t wSizeMb, std::uint8_t nLength = 0x5C) {
    SmbiosStructure device(17, nLength, wHandle);
    device.Word(0x04, wArray).Word(0x06, kNotProvided).Word(0x08, 72).Word(0x0A, 64).Word(0x0C, wSizeMb);
    device.Byte(0x0E, 0x09).String(0x10, "DIMM" + std::to_string(wHandle & 0xFF)).String(0x11, "BANK 0");
    device.Byte(0x12, kDdr4).Word(0x13, 0x0080).Word(0x15, 2400);
    if (wSizeMb != 0) {
        device.String(0x17, "Samsung").String(0x18, "S" + std::to_string(wHandle)).String(0x19, "A1");
        device.String(0x1A, "M393A2K40");
    }
    device.Word(0x20, 2400).Byte(0x28, 3);
    return device;
}

// A Memory Array Mapped Address: the range in KB, both ends included (start FFFF FFFFh with
// the extended pair in bytes).
inline SmbiosStructure Range(std::uint16_t wHandle, std::uint16_t wArray, std::uint32_t dwStartKb, std::uint32_t dwEndKb,
                             std::uint64_t qwStartBytes = 0, std::uint64_t qwEndBytes = 0) {
    SmbiosStructure range(19, 0x1F, wHandle);
    range.Dword(0x04, dwStartKb).Dword(0x08, dwEndKb).Word(0x0C, wArray).Byte(0x0E, 1);
    range.Dword(0x0F, static_cast<std::uint32_t>(qwStartBytes)).Dword(0x13, static_cast<std::uint32_t>(qwStartBytes >> 32));
    range.Dword(0x17, static_cast<std::uint32_t>(qwEndBytes)).Dword(0x1B, static_cast<std::uint32_t>(qwEndBytes >> 32));
    return range;
}

// A Memory Error Information record (type 18, or 33 for the 64-bit one) of the error type.
inline SmbiosStructure ErrorRecord(std::uint16_t wHandle, std::uint8_t nErrorType, std::uint8_t nType = 18) {
    SmbiosStructure error(nType, nType == 18 ? 0x17 : 0x1F, wHandle);
    error.Byte(0x04, nErrorType).Byte(0x05, 2).Byte(0x06, 2);
    return error;
}

// BIOS Information with its second characteristics extension byte.
inline SmbiosStructure Bios(std::uint8_t nExtension2, std::uint8_t nLength = 0x18) {
    SmbiosStructure bios(0, nLength, 0x0000);
    bios.String(0x04, "Vendor").String(0x05, "1.0").Word(0x06, 0xF000).String(0x08, "01/01/2020");
    bios.Byte(0x12, 0x03).Byte(0x13, nExtension2);
    return bios;
}

inline SmbiosStructure System(const std::string& maker, const std::string& product) {
    SmbiosStructure system(1, 0x1B, 0x0001);
    system.String(0x04, maker).String(0x05, product);
    return system;
}

// The 3.3 table of the structures given, ended.
inline std::vector<std::uint8_t> Table(const std::vector<SmbiosStructure>& structures) {
    SmbiosBuilder builder;
    for (const SmbiosStructure& structure : structures) builder.Add(structure);
    return builder.End().Bytes();
}

// Readings of a system with the usable memory given in KB (the gap counts in KB) and the
// Windows given (0: unknown).
inline MemoryCheckupReadings Usable(std::uint64_t qwKb, int nOsBits = 0) {
    MemoryCheckupReadings readings;
    readings.bHasTotalPhysical = true;
    readings.qwTotalPhysicalBytes = qwKb * 1024;
    readings.nOsBits = nOsBits;
    return readings;
}

// The findings of the check-up over the table served as SMBIOS 3.3.
inline std::vector<MemoryFinding> Findings(const std::vector<std::uint8_t>& table,
                                           const MemoryCheckupReadings& readings = MemoryCheckupReadings()) {
    ServedTable served(table, 3, 3);
    return DecideMemoryFindings(GatherMemoryFacts(readings));
}

// "key severity" of each finding, in order.
inline std::vector<std::string> Verdicts(const std::vector<MemoryFinding>& findings) {
    std::vector<std::string> verdicts;
    for (const MemoryFinding& finding : findings)
        verdicts.push_back(std::string(finding.pszKey) + " " + CheckupSeverityName(finding.severity));
    return verdicts;
}

// The "key severity" of the findings whose key starts with the prefix.
inline std::vector<std::string> VerdictsOf(const std::vector<MemoryFinding>& findings, const std::string& prefix) {
    std::vector<std::string> verdicts;
    for (const std::string& verdict : Verdicts(findings))
        if (verdict.compare(0, prefix.size(), prefix) == 0) verdicts.push_back(verdict);
    return verdicts;
}

inline const MemoryFinding* FindFinding(const std::vector<MemoryFinding>& findings, const std::string& key) {
    for (const MemoryFinding& finding : findings)
        if (key == finding.pszKey) return &finding;
    return nullptr;
}

// The figure of that name among the finding's evidence; -1 when it has none.
inline long long Figure(const MemoryFinding* pFinding, const std::string& name) {
    if (pFinding == nullptr) return -1;
    for (const CheckupEvidence& evidence : pFinding->evidence)
        if (evidence.pszFigure != nullptr && name == evidence.pszFigure) return static_cast<long long>(evidence.qwFigure);
    return -1;
}

}  // namespace checkup
