// memory_floor.cpp - the least work that builds the memory tree of a device-path table: one
// allocation per item, per non-empty text and per child list block, no temporaries.
#include "bench/memory_floor.h"

#include "memory/smbios_record.h"
#include "memory/smbios_strings.h"
#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/entry_points.h"

namespace {

// Display texts held as bare pointers, so building a tree looks nothing up and copies only into
// the items. The fields are filled by position in PrepareFloorTexts: a field added or moved here
// has to move there too, or labels swap silently.
struct FloorTexts {
    const char* pszMemory;
    const char* pszPhysical;
    const char* pszLogical;
    const char* pszSlot;
    const char* pszBank;
    const char* pszSpeed;
    const char* pszInstalledSize;
    const char* pszFormFactor;
    const char* pszTotalWidth;
    const char* pszDataWidth;
    const char* pszMemoryType;
    const char* pszTypeDetail;
    const char* pszManufacturer;
    const char* pszSerialNumber;
    const char* pszAssetTag;
    const char* pszPartNumber;
    const char* pszUnknown;
    const char* pszLogicalNames[6];
} g_texts;

// A text that is not found becomes an empty string, so no field of g_texts is null once prepared.
const char* Text(UINT nId) {
    const char* psz = FindDisplayText(nId);
    return psz != nullptr ? psz : "";
}

// The module's name lists, for the codes they name.
const char kFormFactors[] = "\0Other\0Unknown\0SIMM\0SIP\0Chip\0DIP\0ZIP\0Proprietary Card\0DIMM\0TSOP\0Row of Chip\0RIMM\0SODIMM\0SRIMM\0";
// The code is the position in the list, and the leading empty entry takes code 0. The literal is
// split before 3DRAM because "\03" in one literal would be read as a single octal escape and lose
// the separator.
const char kMemoryTypes[] = "\0Other\0Unknown\0DRAM\0EDRAM\0VRAM\0SRAM\0RAM\0ROM\0FLASH\0EEPROM\0FEPROM\0EPROM\0CDRAM\0"
                            "3DRAM\0SDRAM\0SGRAM\0RDRAM\0";
// Indexed by bit number, so the list starts with a real entry for bit 0 instead of an empty one.
const char kTypeDetails[] = "Reserved(B0)\0Other\0Unknown\0Fast-paged\0Static column\0Pseudo-static\0RAMBUS\0"
                            "Synchronous\0CMOS\0EDO\0Window DRAM\0Cache DRAM\0Non-volatile\0Reserved(B13)\0"
                            "Reserved(B14)\0Reserved(B15)\0";

// Appends at the tail, so the order of calls is the order of rows. The new item belongs to the
// tree from here on; callers use the returned pointer only to fill it in.
CInfoItem* Child(CInfoItem* pParent, const char* pszName, DWORD dwAttributes = 0) {
    CInfoItem* pChild = new CInfoItem;
    pChild->m_strName = pszName;
    pChild->m_dwAttributes = dwAttributes;
    pParent->m_children.AddTail(pChild);
    return pChild;
}

const char* OrEmpty(const char* psz) { return psz != nullptr ? psz : ""; }

// 0xFFFF gives the unknown text; any other width is printed as it is, 72 as "72 bit" and 0 as "0
// bit".
void Width(CInfoItem* pSlot, const char* pszName, WORD wWidth) {
    CInfoItem* pChild = Child(pSlot, pszName, 0x20);
    if (wWidth == 0xFFFF)
        pChild->m_strValue = g_texts.pszUnknown;
    else
        pChild->m_strValue.Format("%d bit", static_cast<int>(wWidth));
}

// Adds one slot and its rows, and adds the device's size in megabytes to *pdTotal. The benchmark
// compares the flattened tree with the module's, so row order, attributes and empty values all
// count.
void Device(CInfoItem* pPhysical, const SmbiosRecord& device, int nNumber, double* pdTotal) {
    CInfoItem* pSlot = Child(pPhysical, "");
    pSlot->m_strName.Format("%s %d", g_texts.pszSlot, nNumber);
    const char* pszBank = device.String(0x11);
    const char* pszLocator = device.String(0x10);
    Child(pSlot, g_texts.pszBank)->m_strValue.Format("%s, %s", pszBank ? pszBank : "(null)", pszLocator ? pszLocator : "(null)");
    CInfoItem* pSpeed = Child(pSlot, g_texts.pszSpeed, 0x20);
    // Whole-number division: 333 gives "3 ns", while anything above 1000 gives 0 and shows as
    // unknown. The test for zero comes first to keep the division valid.
    const WORD wSpeed = device.Word(0x15);
    if (wSpeed != 0 && 1000 / wSpeed != 0)
        pSpeed->m_strValue.Format("%d ns", 1000 / wSpeed);
    else
        pSpeed->m_strValue = g_texts.pszUnknown;
    CInfoItem* pSize = Child(pSlot, g_texts.pszInstalledSize);
    const WORD wSize = device.Word(0x0C);
    bool bMemory = true;
    // 0x7FFF sends the size to the 32-bit field at 0x1C, without its top bit. If the record is too
    // short to hold that field, the last branch takes 0x7FFF literally, as 32767 MB.
    if (wSize == 0x7FFF && device.Holds(0x1C, 4)) {
        const DWORD dwMegabytes = device.Dword(0x1C) & 0x7FFFFFFF;
        bMemory = dwMegabytes != 0;
        if (bMemory) pSize->m_strValue.Format("%d MB", static_cast<int>(dwMegabytes));
        *pdTotal += dwMegabytes;
    } else if (wSize != 0xFFFF && (wSize & 0x8000) != 0) {
        // The top bit marks kilobytes: 0x8200 shows "512 KB" and adds 0.5 to the total.
        bMemory = (wSize & 0x7FFF) != 0;
        if (bMemory) pSize->m_strValue.Format("%d KB", wSize & 0x7FFF);
        *pdTotal += (wSize & 0x7FFF) / 1024.0;
    } else if (wSize != 0xFFFF) {
        bMemory = wSize != 0;
        if (bMemory) pSize->m_strValue.Format("%d MB", static_cast<int>(wSize));
        *pdTotal += wSize;
    }
    // Empty here means a size of zero or 0xFFFF. Only zero clears bMemory and ends the slot at
    // this row; 0xFFFF still gets the rows below.
    if (pSize->m_strValue.IsEmpty()) pSize->m_strValue = "Not installed";
    if (!bMemory) return;
    Child(pSlot, g_texts.pszFormFactor, 0x20)->m_strValue = OrEmpty(GetNthString(kFormFactors, device.Byte(0x0E)));
    Width(pSlot, g_texts.pszTotalWidth, device.Word(0x08));
    Width(pSlot, g_texts.pszDataWidth, device.Word(0x0A));
    Child(pSlot, g_texts.pszMemoryType, 0x20)->m_strValue = OrEmpty(GetNthString(kMemoryTypes, device.Byte(0x12)));
    CInfoItem* pDetail = Child(pSlot, g_texts.pszTypeDetail, 0x20);
    const WORD wDetail = device.Word(0x13);
    // One nameless-value child per set bit, lowest first: 0x0080 gives just "Synchronous".
    for (int nBit = 0; nBit < 16; ++nBit)
        if ((wDetail & (1u << nBit)) != 0) Child(pDetail, OrEmpty(GetNthString(kTypeDetails, nBit)));
    BYTE nMajor = 0;
    BYTE nMinor = 0;
    GetSmbiosVersion(&nMajor, &nMinor);
    // Tables before version 2.3 get no maker, serial, tag or part rows at all.
    if (nMajor < 2 || (nMajor == 2 && nMinor < 3)) return;
    // The last string index sits at 0x1A, so the record needs 0x1B bytes. A shorter one still gets
    // the four rows, with empty values.
    const bool bStrings = device.Length() >= 0x1B;
    Child(pSlot, g_texts.pszManufacturer, 0x20)->m_strValue = bStrings ? OrEmpty(device.String(0x17)) : "";
    Child(pSlot, g_texts.pszSerialNumber, 0x20)->m_strValue = bStrings ? OrEmpty(device.String(0x18)) : "";
    Child(pSlot, g_texts.pszAssetTag, 0x20)->m_strValue = bStrings ? OrEmpty(device.String(0x19)) : "";
    Child(pSlot, g_texts.pszPartNumber, 0x20)->m_strValue = bStrings ? OrEmpty(device.String(0x1A)) : "";
}

}  // namespace

// Must run before the first FillFloorTree, which reads g_texts without checking it.
void PrepareFloorTexts() {
    g_texts = FloorTexts{Text(IDS_MEMORY),       Text(IDS_PHYSICAL_MEMORY), Text(IDS_LOGICAL_MEMORY),
                         Text(IDS_SLOT),         Text(IDS_BANK),            Text(IDS_SPEED),
                         Text(IDS_INSTALLED_SIZE), Text(IDS_FORM_FACTOR),   Text(IDS_TOTAL_WIDTH),
                         Text(IDS_DATA_WIDTH),   Text(IDS_MEMORY_TYPE),     Text(IDS_TYPE_DETAIL),
                         Text(IDS_MANUFACTURER), Text(IDS_SERIAL_NUMBER),   Text(IDS_ASSET_TAG),
                         Text(IDS_PART_NUMBER),  Text(IDS_UNKNOWN),
                         {Text(IDS_OS_PHYSICAL), Text(IDS_AVAILABLE_PHYSICAL), Text(IDS_PAGE_FILE),
                          Text(IDS_AVAILABLE_PAGE_FILE), Text(IDS_VIRTUAL_MEMORY), Text(IDS_AVAILABLE_VIRTUAL)}};
}

void FillFloorTree(const MemoryInfoReadings& readings, CInfoItem* pRoot) {
    pRoot->m_strName = g_texts.pszMemory;
    CInfoItem* pPhysical = new CInfoItem;
    pPhysical->m_strName = g_texts.pszPhysical;
    WriteDebugLog("SMBIOS Get Memory - 2");
    double dTotal = 0;
    int nDevices = 0;
    // nInstance counts structures and nDevices only the accepted ones. If instance 1 is skipped,
    // instance 2 is logged as #2 but becomes slot 1.
    for (int nInstance = 0;; ++nInstance) {
        const BYTE* pStructure = GetSmbiosStructure(17, nInstance);
        if (pStructure == nullptr) break;
        const SmbiosRecord device(pStructure);
        if (device.Type() != 17) continue;
        WriteDebugLogFormat("Find Memoery Structure #%d", nInstance);
        const BYTE* pArray = GetSmbiosStructureByHandle(device.Word(0x04));
        if (pArray == nullptr) continue;
        WriteDebugLog("Find Memoery Array Structure");
        // Only devices whose array has use 3 get a slot or count towards the total.
        if (SmbiosRecord(pArray).Byte(0x05) != 3) continue;
        WriteDebugLog("Find Memoery Array Structure - SYSTEM MEMORY");
        Device(pPhysical, device, nDevices++, &dTotal);
    }
    WriteDebugLog("SMBIOS Get Memory - Get Information!");
    CInfoItem* pTotal = new CInfoItem;
    pTotal->m_strName.Format("%.2f MB", dTotal);
    // The total is known only after the loop, yet has to be the first child, hence AddHead. 64
    // devices of 4096 MB give "262144.00 MB".
    pPhysical->m_children.AddHead(pTotal);
    pRoot->m_children.AddTail(pPhysical);
    // The memory status is read on every request, and the system decides the source.
    MemoryStatusFigures status = {};
    // The figures are not shown in the tree; the call is made because its cost is part of a
    // request.
    readings.pfnReadStatus(&status);
    CInfoItem* pLogical = Child(pRoot, g_texts.pszLogical);
    BYTE record[kSisterRecordSize] = {0};
    if (IsWindows2000OrLaterWith(readings.os)) readings.pfnReadSister(record);
    // The record read above is likewise unused: all six logical rows show the unknown text.
    for (const char* pszName : g_texts.pszLogicalNames) Child(pLogical, pszName)->m_strValue = g_texts.pszUnknown;
}
