// checkup_facts.cpp - the memory check-up's facts from the SMBIOS records, one small reader
// per field, every field guarded by its record's length.
#include "memory/checkup_facts.h"

#include <map>

#include "memory/smbios_memory_layout.h"
#include "memory/smbios_record.h"
#include "memory/smbios_walk.h"
#include "module/entry_points.h"

namespace {

namespace array_field = smbios::array;
namespace device_field = smbios::device;

const WORD kHandleNotProvided = 0xFFFE;
const WORD kHandleNoError = 0xFFFF;

// BIOS Information (type 0).
const int kBiosExtensionByte2 = 0x13;
const BYTE kBiosVirtualMachineBit = 0x10;
// System Information (type 1).
const int kSystemManufacturer = 0x04;
const int kSystemProduct = 0x05;
// Values of an array's Maximum Capacity and a device's Speed that send the reader to the
// extended field; an extended size that is not known.
const DWORD kMaximumInExtended = 0x80000000;
const WORD kSpeedInExtended = 0xFFFF;
const std::uint64_t kSizeUnknownQword = UINT64_MAX;
// Memory Error Information (types 18 and 33).
const int kErrorType = 0x04;
// Memory Array Mapped Address (type 19).
const int kRangeStart = 0x04;
const int kRangeEnd = 0x08;
const int kRangeArray = 0x0C;
const int kRangeExtendedStart = 0x0F;
const int kRangeExtendedEnd = 0x17;
const DWORD kRangeInExtended = 0xFFFFFFFF;

CString StringOf(const SmbiosRecord& record, int nOffset) {
    const char* psz = record.String(nOffset);
    return psz != nullptr ? CString(psz) : CString();
}

// The system-memory arrays by handle, read once each.
class ArrayIndex {
public:
    explicit ArrayIndex(std::vector<MemoryArrayFacts>* pArrays) : m_pArrays(pArrays) {}

    // Index of the system-memory array the handle names, or -1 when it names no array of
    // system memory.
    int Find(WORD wHandle) {
        const auto known = m_indexes.find(wHandle);
        if (known != m_indexes.end()) return known->second;
        const BYTE* pStructure = GetSmbiosStructureByHandle(wHandle);
        if (pStructure == nullptr) return m_indexes[wHandle] = -1;
        return Add(wHandle, SmbiosRecord(pStructure));
    }

    void AddWalked(const SmbiosRecord& array) {
        const WORD wHandle = array.Word(2);
        if (m_indexes.count(wHandle) == 0) Add(wHandle, array);
    }

private:
    int Add(WORD wHandle, const SmbiosRecord& array) {
        int nIndex = -1;
        if (array.Type() == smbios::kTypeMemoryArray && array.Holds(array_field::kUse, 1) &&
            array.Byte(array_field::kUse) == array_field::kUseSystemMemory) {
            nIndex = static_cast<int>(m_pArrays->size());
            m_pArrays->push_back(ReadArray(wHandle, array));
        }
        return m_indexes[wHandle] = nIndex;
    }

    static MemoryArrayFacts ReadArray(WORD wHandle, const SmbiosRecord& array) {
        MemoryArrayFacts facts;
        facts.wHandle = wHandle;
        facts.nErrorCorrection = array.Byte(array_field::kErrorCorrection);
        facts.wDeviceCount = array.Word(array_field::kDeviceCount);
        if (array.Holds(array_field::kMaximumCapacity, 4)) {
            const DWORD dwMaximum = array.Dword(array_field::kMaximumCapacity);
            if (dwMaximum == kMaximumInExtended) {
                // In bytes; a record without the field leaves the maximum unknown.
                const std::uint64_t qwBytes = array.Qword(array_field::kExtendedMaximumCapacity);
                facts.bHasMaximum = qwBytes != 0;
                facts.qwMaximumKb = qwBytes / 1024;
            } else {
                facts.bHasMaximum = dwMaximum != 0;
                facts.qwMaximumKb = dwMaximum;
            }
        }
        return facts;
    }

    std::vector<MemoryArrayFacts>* m_pArrays;
    std::map<WORD, int> m_indexes;
};

// Size: 0 none installed; FFFFh not given; 7FFFh hands over to Extended Size (MB in bits
// 0-30); bit 15 set KB, else MB.
void ReadDeviceSize(const SmbiosRecord& device, MemoryDeviceFacts* pFacts) {
    if (!device.Holds(device_field::kSize, 2)) return;
    const WORD wSize = device.Word(device_field::kSize);
    if (wSize == 0) {
        pFacts->size = kSizeEmpty;
    } else if (wSize == 0xFFFF) {
        pFacts->size = kSizeUnknown;
    } else if (wSize == 0x7FFF) {
        if (!device.Holds(device_field::kExtendedSize, 4)) {
            pFacts->size = kSizeUnknown;
            pFacts->bSizeWantsExtended = true;
            return;
        }
        const DWORD dwMegabytes = device.Dword(device_field::kExtendedSize) & 0x7FFFFFFF;
        pFacts->size = dwMegabytes != 0 ? kSizeKnown : kSizeEmpty;
        pFacts->qwSizeKb = static_cast<std::uint64_t>(dwMegabytes) * 1024;
    } else if ((wSize & 0x8000) != 0) {
        pFacts->size = (wSize & 0x7FFF) != 0 ? kSizeKnown : kSizeEmpty;
        pFacts->qwSizeKb = wSize & 0x7FFF;
    } else {
        pFacts->size = kSizeKnown;
        pFacts->qwSizeKb = static_cast<std::uint64_t>(wSize) * 1024;
    }
}

// A 16-bit speed in MT/s whose FFFFh hands over to a 32-bit field (bits 0-30); 0 unknown.
DWORD ReadSpeed(const SmbiosRecord& device, int nOffset, int nExtendedOffset) {
    if (!device.Holds(nOffset, 2)) return 0;
    const WORD wSpeed = device.Word(nOffset);
    if (wSpeed != kSpeedInExtended) return wSpeed;
    return device.Dword(nExtendedOffset) & 0x7FFFFFFF;
}

void ReadDeviceError(const SmbiosRecord& device, MemoryDeviceFacts* pFacts) {
    if (!device.Holds(device_field::kErrorHandle, 2)) return;
    pFacts->wErrorHandle = device.Word(device_field::kErrorHandle);
    if (pFacts->wErrorHandle == kHandleNotProvided || pFacts->wErrorHandle == kHandleNoError) return;
    const BYTE* pStructure = GetSmbiosStructureByHandle(pFacts->wErrorHandle);
    if (pStructure == nullptr) return;
    const SmbiosRecord error(pStructure);
    if (error.Type() != smbios::kTypeMemoryError32 && error.Type() != smbios::kTypeMemoryError64) return;
    pFacts->nErrorStructureType = error.Type();
    pFacts->nErrorType = error.Byte(kErrorType);
}

MemoryDeviceFacts ReadDevice(const SmbiosRecord& device, int nArray) {
    MemoryDeviceFacts facts;
    facts.wHandle = device.Word(2);
    facts.nArray = nArray;
    facts.strDeviceLocator = StringOf(device, device_field::kDeviceLocator);
    facts.strBankLocator = StringOf(device, device_field::kBankLocator);
    // The identification strings of the 2.3 layout count only in a record that has them all.
    facts.bHasIdentification = device.Holds(device_field::kManufacturer, 4);
    if (facts.bHasIdentification) {
        facts.strManufacturer = StringOf(device, device_field::kManufacturer);
        facts.strSerialNumber = StringOf(device, device_field::kSerialNumber);
        facts.strPartNumber = StringOf(device, device_field::kPartNumber);
    }
    ReadDeviceSize(device, &facts);
    facts.nFormFactor = device.Byte(device_field::kFormFactor);
    facts.nMemoryType = device.Byte(device_field::kMemoryType);
    if (device.Holds(device_field::kTotalWidth, 2)) facts.wTotalWidth = device.Word(device_field::kTotalWidth);
    if (device.Holds(device_field::kDataWidth, 2)) facts.wDataWidth = device.Word(device_field::kDataWidth);
    facts.dwSpeed = ReadSpeed(device, device_field::kSpeed, device_field::kExtendedSpeed);
    facts.dwConfiguredSpeed = ReadSpeed(device, device_field::kConfiguredSpeed, device_field::kExtendedConfiguredSpeed);
    facts.nTechnology = device.Byte(device_field::kTechnology);
    if (device.Holds(device_field::kNonVolatileSize, 8)) {
        const std::uint64_t qwBytes = device.Qword(device_field::kNonVolatileSize);
        facts.bHasNonVolatileSize = qwBytes != 0 && qwBytes != kSizeUnknownQword;
        if (facts.bHasNonVolatileSize) facts.qwNonVolatileBytes = qwBytes;
    }
    ReadDeviceError(device, &facts);
    return facts;
}

// Starting and Ending Address in KB (the end names the last KB), or for FFFF FFFFh the
// extended pair in bytes. False when the record does not hold the range.
bool ReadRange(const SmbiosRecord& range, MemoryRangeFacts* pFacts) {
    if (!range.Holds(kRangeStart, 4) || !range.Holds(kRangeEnd, 4)) return false;
    const DWORD dwStart = range.Dword(kRangeStart);
    const DWORD dwEnd = range.Dword(kRangeEnd);
    if (dwStart == kRangeInExtended) {
        if (!range.Holds(kRangeExtendedStart, 8) || !range.Holds(kRangeExtendedEnd, 8)) return false;
        pFacts->qwStartBytes = range.Qword(kRangeExtendedStart);
        pFacts->qwEndBytes = range.Qword(kRangeExtendedEnd);
    } else {
        pFacts->qwStartBytes = static_cast<std::uint64_t>(dwStart) * 1024;
        pFacts->qwEndBytes = static_cast<std::uint64_t>(dwEnd) * 1024 + 1023;
    }
    pFacts->bInverted = pFacts->qwEndBytes < pFacts->qwStartBytes;
    return true;
}

// The first structure of the type, when the host serves one of that type.
const BYTE* FirstOfType(int nType) {
    const BYTE* pStructure = GetSmbiosStructure(nType, 0);
    return pStructure != nullptr && pStructure[0] == nType ? pStructure : nullptr;
}

void ReadMachine(MemoryFacts* pFacts) {
    if (const BYTE* pBios = FirstOfType(smbios::kTypeBios)) {
        const SmbiosRecord bios(pBios);
        pFacts->bHasBiosVirtualBit = bios.Holds(kBiosExtensionByte2, 1);
        pFacts->bBiosVirtualBit = (bios.Byte(kBiosExtensionByte2) & kBiosVirtualMachineBit) != 0;
    }
    if (const BYTE* pSystem = FirstOfType(smbios::kTypeSystem)) {
        const SmbiosRecord system(pSystem);
        pFacts->strSystemManufacturer = StringOf(system, kSystemManufacturer);
        pFacts->strSystemProduct = StringOf(system, kSystemProduct);
    }
}

}  // namespace

MemoryFacts GatherMemoryFacts(const MemoryCheckupReadings& readings) {
    MemoryFacts facts;
    facts.system = readings;
    ReadMachine(&facts);

    ArrayIndex arrays(&facts.arrays);
    WalkSmbiosStructures(smbios::kTypeMemoryArray, [&](const BYTE* pStructure, int) {
        const SmbiosRecord array(pStructure);
        if (array.Type() == smbios::kTypeMemoryArray) arrays.AddWalked(array);
    });
    WalkSmbiosStructures(smbios::kTypeMemoryDevice, [&](const BYTE* pStructure, int) {
        const SmbiosRecord device(pStructure);
        if (device.Type() != smbios::kTypeMemoryDevice || !device.Holds(device_field::kArrayHandle, 2)) return;
        const int nArray = arrays.Find(device.Word(device_field::kArrayHandle));
        if (nArray >= 0) facts.devices.push_back(ReadDevice(device, nArray));
    });
    WalkSmbiosStructures(smbios::kTypeMappedRange, [&](const BYTE* pStructure, int) {
        const SmbiosRecord range(pStructure);
        if (range.Type() != smbios::kTypeMappedRange || !range.Holds(kRangeArray, 2)) return;
        MemoryRangeFacts rangeFacts;
        rangeFacts.wHandle = range.Word(2);
        if (arrays.Find(range.Word(kRangeArray)) >= 0 && ReadRange(range, &rangeFacts)) facts.ranges.push_back(rangeFacts);
    });
    return facts;
}
