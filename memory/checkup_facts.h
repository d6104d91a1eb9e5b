// checkup_facts.h - what the memory check-up decides on: the system's own figures and the
// SMBIOS records of memory (types 0, 1, 16, 17, 18, 19, 33), decoded field by field.
//
// A field past its record's length is absent, and so is a handle that names nothing or a
// structure of the wrong type. Only what belongs to system-memory arrays (Use 3) is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/string.h"
#include "framework/types.h"

// The system's figures; each may be unknown (a host that checks a table from elsewhere
// leaves them out, or gives its own).
struct MemoryCheckupReadings {
    bool bHasTotalPhysical = false;
    std::uint64_t qwTotalPhysicalBytes = 0;   // GlobalMemoryStatusEx: ullTotalPhys
    bool bHasFirmwareInstalled = false;
    std::uint64_t qwFirmwareInstalledKb = 0;  // GetPhysicallyInstalledSystemMemory
    int nOsBits = 0;                          // 32 or 64; 0 when unknown
    bool bHasHypervisorBit = false;
    bool bHypervisorBit = false;              // CPUID leaf 1, ECX bit 31
};

// A Physical Memory Array (type 16) of system memory.
struct MemoryArrayFacts {
    WORD wHandle = 0;
    BYTE nErrorCorrection = 0;  // Memory Error Correction; 0 when absent
    bool bHasMaximum = false;   // Maximum Capacity, or Extended Maximum Capacity for 8000 0000h
    std::uint64_t qwMaximumKb = 0;
    WORD wDeviceCount = 0;      // Number of Memory Devices; 0 when absent or not stated
};

// What the Size field says of a device.
enum DeviceSizeState {
    kSizeAbsent,   // the record is too short to say
    kSizeEmpty,    // no module installed
    kSizeKnown,    // installed, qwSizeKb
    kSizeUnknown,  // installed, size not given (FFFFh, or 7FFFh without Extended Size)
};

// A Memory Device (type 17) of a system-memory array.
struct MemoryDeviceFacts {
    WORD wHandle = 0;
    int nArray = 0;                  // index into MemoryFacts::arrays
    CString strDeviceLocator;        // texts are empty when absent
    CString strBankLocator;
    bool bHasIdentification = false; // the record holds the four identification strings
    CString strManufacturer;
    CString strSerialNumber;
    CString strPartNumber;
    DeviceSizeState size = kSizeAbsent;
    std::uint64_t qwSizeKb = 0;
    bool bSizeWantsExtended = false; // Size 7FFFh in a record without Extended Size
    BYTE nFormFactor = 0;
    BYTE nMemoryType = 0;
    WORD wTotalWidth = 0xFFFF;       // FFFFh when unknown or absent
    WORD wDataWidth = 0xFFFF;
    DWORD dwSpeed = 0;               // MT/s (the 32-bit extended form for FFFFh); 0 unknown
    DWORD dwConfiguredSpeed = 0;
    BYTE nTechnology = 0;            // Memory Technology; 0 when absent
    bool bHasNonVolatileSize = false;  // a Non-volatile Size that is neither 0 nor unknown
    std::uint64_t qwNonVolatileBytes = 0;
    WORD wErrorHandle = 0xFFFE;      // Memory Error Information Handle; FFFEh when absent
    BYTE nErrorStructureType = 0;    // 18 or 33 when the handle names an error record
    BYTE nErrorType = 0;             // that record's Error Type; 0 when absent

    bool IsPopulated() const { return size == kSizeKnown || size == kSizeUnknown; }
    // Memory Technology 4-7 (the NVDIMM kinds and Intel persistent memory), or a Non-volatile Size.
    bool IsPersistent() const { return (nTechnology >= 4 && nTechnology <= 7) || bHasNonVolatileSize; }
};

// A Memory Array Mapped Address (type 19) of a system-memory array, in bytes, both ends
// included. An inverted range (end below start) is kept to be named, and counts nothing.
struct MemoryRangeFacts {
    WORD wHandle = 0;
    bool bInverted = false;
    std::uint64_t qwStartBytes = 0;
    std::uint64_t qwEndBytes = 0;
};

struct MemoryFacts {
    MemoryCheckupReadings system;
    bool bHasBiosVirtualBit = false;  // BIOS Characteristics Extension Byte 2 is in the record
    bool bBiosVirtualBit = false;     // its bit 4: the table describes a virtual machine
    CString strSystemManufacturer;    // type 1
    CString strSystemProduct;
    std::vector<MemoryArrayFacts> arrays;
    std::vector<MemoryDeviceFacts> devices;
    std::vector<MemoryRangeFacts> ranges;
};

// a + b, or the largest value when the sum does not fit.
inline std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }
// a * b, or the largest value when the product does not fit.
inline std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
    return (a != 0 && b > UINT64_MAX / a) ? UINT64_MAX : a * b;
}

// Reads the records through the host's services (GetSmbiosStructure and
// GetSmbiosStructureByHandle) and takes the system's figures from the readings.
MemoryFacts GatherMemoryFacts(const MemoryCheckupReadings& readings);
