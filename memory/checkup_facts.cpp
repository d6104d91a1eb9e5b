// checkup_facts.cpp - the memory check-up's facts from the SMBIOS records, one small reader
// per field, every field guarded by its record's length.
#include "memory/checkup_facts.h"

#include <map>

#include "memory/smbios_record.h"
#include "memory/smbios_walk.h"
#include "module/entry_points.h"

namespace {

const int kTypeBios = 0;
const int kTypeSystem = 1;
const int kTypeArray = 16;
const int kTypeDevice = 17;
const int kTypeError32 = 18;
const int kTypeMappedRange = 19;
const int kTypeError64 = 33;
const BYTE kUseSystemMemory = 3;
const WORD kHandleNotProvided = 0xFFFE;
const WORD kHandleNoError = 0xFFFF;

// BIOS Information (type 0).
const int kBiosExtensionByte2 = 0x13;
const BYTE kBiosVirtualMachineBit = 0x10;
// System Information (type 1).
const int kSystemManufacturer = 0x04;
const int kSystemProduct = 0x05;
// Physical Memory Array (type 16).
const int kArrayUse = 0x05;
const int kArrayErrorCorrection = 0x06;
const int kArrayMaximum = 0x07;
const int kArrayDeviceCount = 0x0D;
const int kArrayExtendedMaximum = 0x0F;
const DWORD kMaximumInExtended = 0x80000000;
// Memory Device (type 17).
const int kDeviceArray = 0x04;
const int kDeviceErrorHandle = 0x06;
const int kDeviceTotalWidth = 0x08;
const int kDeviceDataWidth = 0x0A;
const int kDeviceSize = 0x0C;
const int kDeviceFormFactor = 0x0E;
const int kDeviceLocator = 0x10;
const int kDeviceBankLocator = 0x11;
const int kDeviceMemoryType = 0x12;
const int kDeviceSpeed = 0x15;
const int kDeviceManufacturer = 0x17;
const int kDeviceSerialNumber = 0x18;
const int kDevicePartNumber = 0x1A;
const int kDeviceExtendedSize = 0x1C;
const int kDeviceConfiguredSpeed = 0x20;
const int kDeviceTechnology = 0x28;
const int kDeviceNonVolatileSize = 0x34;
const int kDeviceExtendedSpeed = 0x54;
const int kDeviceExtendedConfiguredSpeed = 0x58;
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
        if (array.Type() == kTypeArray && array.Holds(kArrayUse, 1) && array.Byte(kArrayUse) == kUseSystemMemory) {
            nIndex = static_cast<int>(m_pArrays->size());
            m_pArrays->push_back(ReadArray(wHandle, array));
        }
        return m_indexes[wHandle] = nIndex;
    }

    static MemoryArrayFacts ReadArray(WORD wHandle, const SmbiosRecord& array) {
        MemoryArrayFacts facts;
        facts.wHandle = wHandle;
        facts.nErrorCorrection = array.Byte(kArrayErrorCorrection);
        facts.wDeviceCount = array.Word(kArrayDeviceCount);
        if (array.Holds(kArrayMaximum, 4)) {
            const DWORD dwMaximum = array.Dword(kArrayMaximum);
            if (dwMaximum == kMaximumInExtended) {
                // In bytes; a record without the field leaves the maximum unknown.
                const std::uint64_t qwBytes = array.Qword(kArrayExtendedMaximum);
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
    if (!device.Holds(kDeviceSize, 2)) return;
    const WORD wSize = device.Word(kDeviceSize);
    if (wSize == 0) {
        pFacts->size = kSizeEmpty;
    } else if (wSize == 0xFFFF) {
        pFacts->size = kSizeUnknown;
    } else if (wSize == 0x7FFF) {
        if (!device.Holds(kDeviceExtendedSize, 4)) {
            pFacts->size = kSizeUnknown;
            pFacts->bSizeWantsExtended = true;
            return;
        }
        const DWORD dwMegabytes = device.Dword(kDeviceExtendedSize) & 0x7FFFFFFF;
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
    if (!device.Holds(kDeviceErrorHandle, 2)) return;
    pFacts->wErrorHandle = device.Word(kDeviceErrorHandle);
    if (pFacts->wErrorHandle == kHandleNotProvided || pFacts->wErrorHandle == kHandleNoError) return;
    const BYTE* pStructure = GetSmbiosStructureByHandle(pFacts->wErrorHandle);
    if (pStructure == nullptr) return;
    const SmbiosRecord error(pStructure);
    if (error.Type() != kTypeError32 && error.Type() != kTypeError64) return;
    pFacts->nErrorStructureType = error.Type();
    pFacts->nErrorType = error.Byte(kErrorType);
}

MemoryDeviceFacts ReadDevice(const SmbiosRecord& device, int nArray) {
    MemoryDeviceFacts facts;
    facts.wHandle = device.Word(2);
    facts.nArray = nArray;
    facts.strDeviceLocator = StringOf(device, kDeviceLocator);
    facts.strBankLocator = StringOf(device, kDeviceBankLocator);
    // The identification strings of the 2.3 layout count only in a record that has them all.
    facts.bHasIdentification = device.Holds(kDeviceManufacturer, 4);
    if (facts.bHasIdentification) {
        facts.strManufacturer = StringOf(device, kDeviceManufacturer);
        facts.strSerialNumber = StringOf(device, kDeviceSerialNumber);
        facts.strPartNumber = StringOf(device, kDevicePartNumber);
    }
    ReadDeviceSize(device, &facts);
    facts.nFormFactor = device.Byte(kDeviceFormFactor);
    facts.nMemoryType = device.Byte(kDeviceMemoryType);
    if (device.Holds(kDeviceTotalWidth, 2)) facts.wTotalWidth = device.Word(kDeviceTotalWidth);
    if (device.Holds(kDeviceDataWidth, 2)) facts.wDataWidth = device.Word(kDeviceDataWidth);
    facts.dwSpeed = ReadSpeed(device, kDeviceSpeed, kDeviceExtendedSpeed);
    facts.dwConfiguredSpeed = ReadSpeed(device, kDeviceConfiguredSpeed, kDeviceExtendedConfiguredSpeed);
    facts.nTechnology = device.Byte(kDeviceTechnology);
    if (device.Holds(kDeviceNonVolatileSize, 8)) {
        const std::uint64_t qwBytes = device.Qword(kDeviceNonVolatileSize);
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
    if (const BYTE* pBios = FirstOfType(kTypeBios)) {
        const SmbiosRecord bios(pBios);
        pFacts->bHasBiosVirtualBit = bios.Holds(kBiosExtensionByte2, 1);
        pFacts->bBiosVirtualBit = (bios.Byte(kBiosExtensionByte2) & kBiosVirtualMachineBit) != 0;
    }
    if (const BYTE* pSystem = FirstOfType(kTypeSystem)) {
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
    WalkSmbiosStructures(kTypeArray, [&](const BYTE* pStructure, int) {
        const SmbiosRecord array(pStructure);
        if (array.Type() == kTypeArray) arrays.AddWalked(array);
    });
    WalkSmbiosStructures(kTypeDevice, [&](const BYTE* pStructure, int) {
        const SmbiosRecord device(pStructure);
        if (device.Type() != kTypeDevice || !device.Holds(kDeviceArray, 2)) return;
        const int nArray = arrays.Find(device.Word(kDeviceArray));
        if (nArray >= 0) facts.devices.push_back(ReadDevice(device, nArray));
    });
    WalkSmbiosStructures(kTypeMappedRange, [&](const BYTE* pStructure, int) {
        const SmbiosRecord range(pStructure);
        if (range.Type() != kTypeMappedRange || !range.Holds(kRangeArray, 2)) return;
        MemoryRangeFacts rangeFacts;
        rangeFacts.wHandle = range.Word(2);
        if (arrays.Find(range.Word(kRangeArray)) >= 0 && ReadRange(range, &rangeFacts)) facts.ranges.push_back(rangeFacts);
    });
    return facts;
}
