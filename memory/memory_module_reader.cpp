// memory_module_reader.cpp - controller and slot items from SMBIOS Memory Controller (type 5)
// and Memory Module (type 6) records (DMTF SMBIOS), one function per field beside its names.
#include "memory/memory_module_reader.h"

#include <cstdint>
#include <memory>

#include "memory/memory_items.h"
#include "memory/smbios_memory_layout.h"
#include "memory/smbios_record.h"
#include "memory/smbios_strings.h"
#include "memory/smbios_walk.h"
#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/entry_points.h"

namespace {

// Controller records up to this length are passed over.
const int kShortestDescribedController = 15;
// 2 to the power n fits the signed 32-bit figure for n up to 30.
const int kLargestExponent = 30;

// Memory Controller fields.
const int kErrorDetectingMethod = 0x04;
const int kMaxModuleSize = 0x08;
const int kSlotCount = 0x0E;
const int kSlotHandles = 0x0F;
// Memory Module fields.
const int kSocketDesignation = 0x04;
const int kCurrentSpeed = 0x06;
const int kCurrentMemoryType = 0x07;
const int kInstalledSize = 0x09;
const int kEnabledSize = 0x0A;

CString MegabytesOfPower(int nExponent) {
    if (nExponent > kLargestExponent) return UnknownText();
    CString strValue;
    strValue.Format("%d MB", 1 << nExponent);
    return strValue;
}

// Maximum Memory Module Size: 2 to the power n MB.
CString MaxModuleSizeText(const SmbiosRecord& controller) { return MegabytesOfPower(controller.Byte(kMaxModuleSize)); }

// Error Detecting Method codes from 1; code 0 has the empty name.
const char kErrorDetectNames[] =
    "\0"  // 00h
    "Other\0"
    "Unknown\0"
    "None\0"
    "8-bit Parity\0"
    "32-bit ECC\0"
    "64-bit ECC\0"
    "128-bit ECC\0"
    "CRC\0";  // 08h

CString ErrorDetectText(const SmbiosRecord& controller) {
    return TextOrEmpty(GetNthString(kErrorDetectNames, controller.Byte(kErrorDetectingMethod)));
}

// Current Speed in ns; 0 not given.
CString ModuleSpeedText(const SmbiosRecord& module) {
    const BYTE nSpeed = module.Byte(kCurrentSpeed);
    if (nSpeed == 0) return UnknownText();
    CString strValue;
    strValue.Format("%d ns", static_cast<int>(nSpeed));
    return strValue;
}

// Current Memory Type: one name per bit, bit 0 first.
const char kModuleTypeNames[] =
    "Other\0"  // bit 0
    "Unknown\0"
    "Standerd\0"
    "Fast Page Mode\0"
    "EDO\0"
    "Parity\0"
    "ECC\0"
    "SIMM\0"
    "DIMM\0"
    "Burst EDO\0"
    "SDRAM\0"
    "Reserved(B11)\0"
    "Reserved(B12)\0"
    "Reserved(B13)\0"
    "Reserved(B14)\0"
    "Reserved(B15)\0";  // bit 15

void AddModuleTypeBits(CInfoItem* pType, const SmbiosRecord& module) {
    AddBitNameChildren(pType, module.Word(kCurrentMemoryType), kModuleTypeNames, kModuleTypeNames + sizeof kModuleTypeNames);
}

// Installed Size and Enabled Size: bits 0-6 an exponent or a special value, bit 7 the
// double-bank connection. *pnMegabytes gets what the size adds to the total.
CString ModuleSizeText(BYTE nSize, std::uint32_t* pnMegabytes) {
    const int nValue = nSize & 0x7F;
    *pnMegabytes = 0;
    CString strValue;
    switch (nValue) {
        case 0x7D:
            strValue = "Not determinable";
            break;
        case 0x7E:
            strValue = "Module is installed, but no memory has been enabled";
            break;
        case 0x7F:
            strValue = "Not installed";
            break;
        default:
            strValue = MegabytesOfPower(nValue);
            if (nValue <= kLargestExponent) *pnMegabytes = std::uint32_t(1) << nValue;
            break;
    }
    strValue += (nSize & 0x80) != 0 ? " (Double-bank)" : " (Single-bank)";
    return strValue;
}

// The children of a slot whose handle names a module record; returns what it adds to the total.
std::uint32_t DescribeModule(CInfoItem* pSlot, const SmbiosRecord& module) {
    AddMemoryChild(pSlot, IDS_BANK, TextOrEmpty(module.String(kSocketDesignation)));
    AddMemoryChild(pSlot, IDS_SPEED, ModuleSpeedText(module), kDetailAttribute);
    AddModuleTypeBits(AddMemoryChild(pSlot, IDS_MEMORY_TYPE, CString(), kDetailAttribute), module);
    std::uint32_t nInstalled = 0;
    std::uint32_t nEnabled = 0;
    AddMemoryChild(pSlot, IDS_INSTALLED_SIZE, ModuleSizeText(module.Byte(kInstalledSize), &nInstalled));
    AddMemoryChild(pSlot, IDS_ENABLED_SIZE, ModuleSizeText(module.Byte(kEnabledSize), &nEnabled), kDetailAttribute);
    return nInstalled;
}

// One slot item per handle the record holds. The slot count may claim more than the
// formatted area holds; those slots are not shown: the record plainly does not describe
// them, and showing them would let a few bytes claim 255 items each.
void AddSlots(CInfoItem* pController, const SmbiosRecord& controller, std::uint32_t* pnTotal) {
    const int nSlots = controller.Byte(kSlotCount);
    for (int i = 0; i < nSlots; ++i) {
        const int nOffset = kSlotHandles + 2 * i;
        if (!controller.Holds(nOffset, 2)) break;
        std::unique_ptr<CInfoItem> pSlot(new CInfoItem);
        pSlot->m_strName = NumberedName(IDS_SLOT, i);
        const WORD wHandle = controller.Word(nOffset);
        WriteDebugLogFormat("Find Memoery Device Structure #%d - HANDLE 0x%04X", i, static_cast<unsigned>(wHandle));
        const BYTE* pModule = GetSmbiosStructureByHandle(wHandle);
        if (pModule != nullptr && SmbiosRecord(pModule).Type() == smbios::kTypeMemoryModule) {
            WriteDebugLog("Find Valid Memory Device");
            *pnTotal += DescribeModule(pSlot.get(), SmbiosRecord(pModule));
        } else {
            pSlot->m_strValue = UnknownText();
        }
        pController->AdoptChild(pSlot.release());
    }
}

std::unique_ptr<CInfoItem> DescribeController(const SmbiosRecord& controller, int nInstance, std::uint32_t* pnTotal) {
    std::unique_ptr<CInfoItem> pController(new CInfoItem);
    pController->m_strName = NumberedName(IDS_MEMORY_CONTROLLER, nInstance);
    AddMemoryChild(pController.get(), IDS_MAX_MODULE_SIZE, MaxModuleSizeText(controller));
    AddMemoryChild(pController.get(), IDS_ERROR_DETECTION, ErrorDetectText(controller));
    CString strSlots;
    strSlots.Format("%d", static_cast<int>(controller.Byte(kSlotCount)));
    AddMemoryChild(pController.get(), IDS_SLOT_COUNT, strSlots);
    AddSlots(pController.get(), controller, pnTotal);
    return pController;
}

}  // namespace

int GetMemoryModuleInfo(CInfoItem* pPhysical) {
    WriteDebugLog("SMBIOS Get Memory - 1");
    // Summed as the 32-bit figure it is shown as; unsigned, so that an overflow wraps.
    std::uint32_t nTotal = 0;
    std::unique_ptr<CInfoItem> pTotal(new CInfoItem);
    const int nControllers = WalkSmbiosStructures(smbios::kTypeMemoryController, [&](const BYTE* pStructure,
                                                                                      int nInstance) {
        const SmbiosRecord controller(pStructure);
        if (controller.Length() < kShortestDescribedController) return;
        WriteDebugLogFormat("Find Memoery Controlleer Structure #%d", nInstance);
        std::unique_ptr<CInfoItem> pController = DescribeController(controller, nInstance, &nTotal);
        pPhysical->AdoptChild(pController.release());
    });
    if (nControllers == 0) {
        WriteDebugLog("SMBIOS Get Memory - Not Get Information!");
        return 0;
    }
    pTotal->m_strName.Format("%d MB", static_cast<int>(nTotal));
    pPhysical->m_children.AddHead(pTotal.get());
    pTotal.release();
    WriteDebugLog("SMBIOS Get Memory - Get Information!");
    return 1;
}
