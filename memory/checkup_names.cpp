// checkup_names.cpp - code name lists of the check-up's evidence, indexed by code (null: no
// name, such as code 0 and the reserved codes).
#include "memory/checkup_names.h"

#include <cstddef>

namespace {

// Memory Device, Memory Type.
const char* const kMemoryTypeNames[] = {
    nullptr,  // 00h
    "Other",
    "Unknown",
    "DRAM",
    "EDRAM",
    "VRAM",
    "SRAM",
    "RAM",
    "ROM",
    "FLASH",
    "EEPROM",
    "FEPROM",
    "EPROM",
    "CDRAM",
    "3DRAM",
    "SDRAM",
    "SGRAM",
    "RDRAM",
    "DDR",
    "DDR2",
    "DDR2 FB-DIMM",
    nullptr,
    nullptr,
    nullptr,
    "DDR3",
    "FBD2",
    "DDR4",
    "LPDDR",
    "LPDDR2",
    "LPDDR3",
    "LPDDR4",
    "Logical non-volatile device",
    "HBM",
    "HBM2",
    "DDR5",
    "LPDDR5",
    "HBM3",
};

// Physical Memory Array, Memory Error Correction.
const char* const kErrorCorrectionNames[] = {
    nullptr,
    "Other",
    "Unknown",
    "None",
    "Parity",
    "Single-bit ECC",
    "Multi-bit ECC",
    "CRC",
};

// Memory Error Information, Error Type.
const char* const kErrorTypeNames[] = {
    nullptr,
    "Other",
    "Unknown",
    "OK",
    "Bad read",
    "Parity error",
    "Single-bit error",
    "Double-bit error",
    "Multi-bit error",
    "Nibble error",
    "Checksum error",
    "CRC error",
    "Corrected single-bit error",
    "Corrected error",
    "Uncorrectable error",
};

// Memory Device, Form Factor (the check-up names only what it reports: every code through Die).
const char* const kFormFactorNames[] = {
    nullptr,
    "Other",
    "Unknown",
    "SIMM",
    "SIP",
    "Chip",
    "DIP",
    "ZIP",
    "Proprietary Card",
    "DIMM",
    "TSOP",
    "Row of chips",
    "RIMM",
    "SODIMM",
    "SRIMM",
    "FB-DIMM",
    "Die",
};

// Memory Device, Memory Technology.
const char* const kTechnologyNames[] = {
    nullptr,
    "Other",
    "Unknown",
    "DRAM",
    "NVDIMM-N",
    "NVDIMM-F",
    "NVDIMM-P",
    "Intel Optane persistent memory",
};

template <std::size_t N>
CString NameOf(const char* const (&names)[N], BYTE nCode) {
    if (nCode < N && names[nCode] != nullptr) return CString(names[nCode]);
    CString strCode;
    strCode.Format("0x%02X", static_cast<unsigned>(nCode));
    return strCode;
}

}  // namespace

CString CheckupMemoryTypeName(BYTE nCode) { return NameOf(kMemoryTypeNames, nCode); }
CString CheckupErrorCorrectionName(BYTE nCode) { return NameOf(kErrorCorrectionNames, nCode); }
CString CheckupErrorTypeName(BYTE nCode) { return NameOf(kErrorTypeNames, nCode); }
CString CheckupFormFactorName(BYTE nCode) { return NameOf(kFormFactorNames, nCode); }
CString CheckupTechnologyName(BYTE nCode) { return NameOf(kTechnologyNames, nCode); }
