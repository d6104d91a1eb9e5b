// memory_device_reader.cpp - slot items from SMBIOS Memory Device records (DMTF SMBIOS,
// type 17), with one function per field beside its name list.
#include "memory/memory_device_reader.h"

#include <memory>
#include <utility>

#include "memory/memory_items.h"
#include "memory/smbios_memory_layout.h"
#include "memory/smbios_record.h"
#include "memory/smbios_strings.h"
#include "memory/smbios_walk.h"
#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/entry_points.h"

namespace {

// The fields of the records this file reads, by their own names.
using namespace smbios::device;

CString BankText(const SmbiosRecord& device) {
    const char* pszBank = device.String(kBankLocator);
    const char* pszDevice = device.String(kDeviceLocator);
    CString strValue;
    strValue.Format("%s, %s", pszBank != nullptr ? pszBank : "(null)", pszDevice != nullptr ? pszDevice : "(null)");
    return strValue;
}

// Speed in MHz shown as a cycle time; records shorter than 17h have no Speed and read 0.
CString SpeedText(const SmbiosRecord& device) {
    const WORD wSpeed = device.Word(kSpeed);
    if (wSpeed == 0 || 1000 / wSpeed == 0) return UnknownText();
    CString strValue;
    strValue.Format("%d ns", 1000 / wSpeed);
    return strValue;
}

struct DeviceSize {
    CString strText;
    double dMegabytes;
    bool bHasMemory;
};

// Size: 0 none installed, 0xFFFF not given, bit 15 set KB, else MB; 0x7FFF hands over to the
// Extended Size dword (MB in bits 0-30) when the record is long enough to hold it.
DeviceSize ReadDeviceSize(const SmbiosRecord& device) {
    DeviceSize size{CString("Not installed"), 0.0, false};
    const WORD wSize = device.Word(kSize);
    if (wSize == 0xFFFF) {
        size.bHasMemory = true;
    } else if (wSize == 0x7FFF && device.Holds(kExtendedSize, 4)) {
        const DWORD dwMegabytes = device.Dword(kExtendedSize) & 0x7FFFFFFF;
        if (dwMegabytes != 0) size.strText.Format("%d MB", static_cast<int>(dwMegabytes));
        size.dMegabytes = dwMegabytes;
        size.bHasMemory = dwMegabytes != 0;
    } else if ((wSize & 0x8000) != 0) {
        const int nKilobytes = wSize & 0x7FFF;
        if (nKilobytes != 0) size.strText.Format("%d KB", nKilobytes);
        size.dMegabytes = nKilobytes / 1024.0;
        size.bHasMemory = nKilobytes != 0;
    } else {
        if (wSize != 0) size.strText.Format("%d MB", static_cast<int>(wSize));
        size.dMegabytes = wSize;
        size.bHasMemory = wSize != 0;
    }
    return size;
}

// Total Width and Data Width: 0xFFFF not given.
CString WidthText(WORD wWidth) {
    if (wWidth == 0xFFFF) return UnknownText();
    CString strValue;
    strValue.Format("%d bit", static_cast<int>(wWidth));
    return strValue;
}

// Form Factor codes from 1; code 0 has the empty name.
const char kFormFactorNames[] =
    "\0"  // 00h
    "Other\0"
    "Unknown\0"
    "SIMM\0"
    "SIP\0"
    "Chip\0"
    "DIP\0"
    "ZIP\0"
    "Proprietary Card\0"
    "DIMM\0"
    "TSOP\0"
    "Row of Chip\0"
    "RIMM\0"
    "SODIMM\0"
    "SRIMM\0";  // 0Eh

CString FormFactorText(const SmbiosRecord& device) {
    return TextOrEmpty(GetNthString(kFormFactorNames, device.Byte(kFormFactor)));
}

// Memory Type codes from 1; code 0 has the empty name.
const char kMemoryTypeNames[] =
    "\0"  // 00h
    "Other\0"
    "Unknown\0"
    "DRAM\0"
    "EDRAM\0"
    "VRAM\0"
    "SRAM\0"
    "RAM\0"
    "ROM\0"
    "FLASH\0"
    "EEPROM\0"
    "FEPROM\0"
    "EPROM\0"
    "CDRAM\0"
    "3DRAM\0"
    "SDRAM\0"
    "SGRAM\0"
    "RDRAM\0";  // 11h

CString MemoryTypeText(const SmbiosRecord& device) {
    return TextOrEmpty(GetNthString(kMemoryTypeNames, device.Byte(kMemoryType)));
}

// Type Detail: one name per bit, bit 0 first.
const char kTypeDetailNames[] =
    "Reserved(B0)\0"  // bit 0
    "Other\0"
    "Unknown\0"
    "Fast-paged\0"
    "Static column\0"
    "Pseudo-static\0"
    "RAMBUS\0"
    "Synchronous\0"
    "CMOS\0"
    "EDO\0"
    "Window DRAM\0"
    "Cache DRAM\0"
    "Non-volatile\0"
    "Reserved(B13)\0"
    "Reserved(B14)\0"
    "Reserved(B15)\0";  // bit 15

void AddTypeDetailBits(CInfoItem* pDetail, const SmbiosRecord& device) {
    AddBitNameChildren(pDetail, device.Word(kTypeDetail), kTypeDetailNames, kTypeDetailNames + sizeof kTypeDetailNames);
}

bool IsSmbios23OrLater() {
    BYTE nMajor = 0;
    BYTE nMinor = 0;
    GetSmbiosVersion(&nMajor, &nMinor);
    return nMajor > 2 || (nMajor == 2 && nMinor >= 3);
}

// The identification strings of the 2.3 layout, read only from a record that has them all.
CString IdentificationText(const SmbiosRecord& device, int nOffset) {
    if (device.Length() < kPartNumber + 1) return CString();
    return TextOrEmpty(device.String(nOffset));
}

// The fields by record length (a field the length does not cover reads as 0):
//   from 15h (the 2.1 layout): array handle, widths, Size, Form Factor, the two locators,
//            Memory Type and Type Detail (04h-14h);
//   from 17h: Speed (15h-16h), else the speed reads unknown;
//   from 1Bh (the 2.3 layout): the four identification strings (17h-1Ah), read only when
//            all four are there;
//   from 20h (the 2.7 layout): Extended Size (1Ch-1Fh), read only when Size is 7FFFh.
std::unique_ptr<CInfoItem> DescribeDevice(const SmbiosRecord& device, int nNumber, double* pdTotal) {
    std::unique_ptr<CInfoItem> pSlot(new CInfoItem);
    pSlot->m_strName = NumberedName(IDS_SLOT, nNumber);
    AddMemoryChild(pSlot.get(), IDS_BANK, BankText(device));
    AddMemoryChild(pSlot.get(), IDS_SPEED, SpeedText(device), kDetailAttribute);
    DeviceSize size = ReadDeviceSize(device);
    AddMemoryChild(pSlot.get(), IDS_INSTALLED_SIZE, std::move(size.strText));
    *pdTotal += size.dMegabytes;
    if (!size.bHasMemory) return pSlot;

    AddMemoryChild(pSlot.get(), IDS_FORM_FACTOR, FormFactorText(device), kDetailAttribute);
    AddMemoryChild(pSlot.get(), IDS_TOTAL_WIDTH, WidthText(device.Word(kTotalWidth)), kDetailAttribute);
    AddMemoryChild(pSlot.get(), IDS_DATA_WIDTH, WidthText(device.Word(kDataWidth)), kDetailAttribute);
    AddMemoryChild(pSlot.get(), IDS_MEMORY_TYPE, MemoryTypeText(device), kDetailAttribute);
    AddTypeDetailBits(AddMemoryChild(pSlot.get(), IDS_TYPE_DETAIL, CString(), kDetailAttribute), device);
    if (IsSmbios23OrLater()) {
        AddMemoryChild(pSlot.get(), IDS_MANUFACTURER, IdentificationText(device, kManufacturer), kDetailAttribute);
        AddMemoryChild(pSlot.get(), IDS_SERIAL_NUMBER, IdentificationText(device, kSerialNumber), kDetailAttribute);
        AddMemoryChild(pSlot.get(), IDS_ASSET_TAG, IdentificationText(device, kAssetTag), kDetailAttribute);
        AddMemoryChild(pSlot.get(), IDS_PART_NUMBER, IdentificationText(device, kPartNumber), kDetailAttribute);
    }
    return pSlot;
}

bool IsSystemMemoryDevice(const SmbiosRecord& device) {
    const BYTE* pArray = GetSmbiosStructureByHandle(device.Word(kArrayHandle));
    if (pArray == nullptr) return false;
    WriteDebugLog("Find Memoery Array Structure");
    // The array's type byte is not compared: the handle is trusted to name an array.
    if (SmbiosRecord(pArray).Byte(smbios::array::kUse) != smbios::array::kUseSystemMemory) return false;
    WriteDebugLog("Find Memoery Array Structure - SYSTEM MEMORY");
    return true;
}

}  // namespace

int GetMemoryDeviceInfo(CInfoItem* pPhysical) {
    WriteDebugLog("SMBIOS Get Memory - 2");
    double dTotal = 0.0;
    int nDevices = 0;
    std::unique_ptr<CInfoItem> pTotal(new CInfoItem);
    WalkSmbiosStructures(smbios::kTypeMemoryDevice, [&](const BYTE* pStructure, int nInstance) {
        const SmbiosRecord device(pStructure);
        if (device.Type() != smbios::kTypeMemoryDevice) return;
        WriteDebugLogFormat("Find Memoery Structure #%d", nInstance);
        if (!IsSystemMemoryDevice(device)) return;
        std::unique_ptr<CInfoItem> pSlot = DescribeDevice(device, nDevices, &dTotal);
        pPhysical->AdoptChild(pSlot.release());
        ++nDevices;
    });
    if (nDevices == 0) {
        WriteDebugLog("SMBIOS Get Memory - Not Get Information!");
        return 0;
    }
    pTotal->m_strName.Format("%.2f MB", dTotal);
    pPhysical->m_children.AddHead(pTotal.get());
    pTotal.release();
    WriteDebugLog("SMBIOS Get Memory - Get Information!");
    return 1;
}
