// memory_info.cpp - assembly of the memory tree: physical memory from SMBIOS, logical
// memory from the operating system.
#include "memory/memory_info.h"

#include <cstdint>
#include <memory>

#include "framework/little_endian.h"
#include "memory/memory_device_reader.h"
#include "memory/memory_items.h"
#include "memory/memory_module_reader.h"
#include "module/debug_log.h"
#include "module/display_text.h"

namespace {

// The logical memory children, in their order; the sister record holds figure i at 8 * i.
const UINT kLogicalNames[6] = {IDS_OS_PHYSICAL,         IDS_AVAILABLE_PHYSICAL, IDS_PAGE_FILE,
                               IDS_AVAILABLE_PAGE_FILE, IDS_VIRTUAL_MEMORY,     IDS_AVAILABLE_VIRTUAL};

// The division runs in double, so fractions of a megabyte survive to the two decimals: 1610612736
// bytes gives "1536.00 MB".
CString MegabytesText(double dBytes) {
    CString strValue;
    strValue.Format("%.2f MB", dBytes / 1024 / 1024);
    return strValue;
}

// Indexes 0 to 5 read bytes 0 to 47 of the 56-byte record; the seventh figure is not shown. The
// signed cast lets a negative count show as negative.
std::int64_t SisterFigure(const BYTE (&record)[kSisterRecordSize], int nIndex) {
    const CLittleEndianReader figures(record, sizeof record);
    return static_cast<std::int64_t>(figures.Qword(8 * static_cast<std::size_t>(nIndex)));
}

void AddLogicalChildren(const MemoryInfoReadings& readings, CInfoItem* pLogical,
                        const MemoryStatusFigures& status) {
    // The version alone picks the source: from Windows 2000 on, the figures in status are ignored,
    // even when the sister read fails.
    if (IsWindows2000OrLaterWith(readings.os)) {
        BYTE record[kSisterRecordSize] = {0};
        if (readings.pfnReadSister(record) != 0) {
            for (int i = 0; i < 6; ++i)
                AddMemoryChild(pLogical, kLogicalNames[i], MegabytesText(static_cast<double>(SisterFigure(record, i))));
        } else {
            // A failed read still adds all six children, so the tree keeps its shape and only the
            // values change.
            for (int i = 0; i < 6; ++i) AddMemoryChild(pLogical, kLogicalNames[i], MemoryText(IDS_UNKNOWN));
        }
        return;
    }
    // The order must match kLogicalNames, since name and figure are paired by index alone. A DWORD
    // tops out at 4294967295, shown as "4096.00 MB".
    const DWORD dwFigures[6] = {status.dwTotalPhys,     status.dwAvailPhys,    status.dwTotalPageFile,
                                status.dwAvailPageFile, status.dwTotalVirtual, status.dwAvailVirtual};
    for (int i = 0; i < 6; ++i) AddMemoryChild(pLogical, kLogicalNames[i], MegabytesText(static_cast<double>(dwFigures[i])));
}

}  // namespace

MemoryInfoReadings SystemMemoryInfoReadings() {
    return MemoryInfoReadings{SystemOsReadings(), &ReadSystemMemoryStatus, &LoadSisterAndRead};
}

void FillMemoryInfo(CInfoItem* pRoot) { FillMemoryInfoWith(SystemMemoryInfoReadings(), pRoot); }

void FillMemoryInfoWith(const MemoryInfoReadings& readings, CInfoItem* pRoot) {
    pRoot->m_strName = MemoryText(IDS_MEMORY);

    std::unique_ptr<CInfoItem> pPhysical(new CInfoItem);
    pPhysical->m_strName = MemoryText(IDS_PHYSICAL_MEMORY);
    // The order matters: the controller and module records are tried only when the device reader
    // returns 0, which leaves the item untouched, so the two sources never mix. If both return 0,
    // the root gets no physical memory item.
    if (GetMemoryDeviceInfo(pPhysical.get()) != 0 || GetMemoryModuleInfo(pPhysical.get()) != 0)
        pRoot->AdoptChild(pPhysical.release());
    // Frees an item that was not adopted; after release() the pointer is null and this does
    // nothing.
    pPhysical.reset();

    // Zeroed first, so a field the reader leaves unset shows as "0.00 MB".
    MemoryStatusFigures status = {};
    readings.pfnReadStatus(&status);

    std::unique_ptr<CInfoItem> pLogical(new CInfoItem);
    pLogical->m_strName = MemoryText(IDS_LOGICAL_MEMORY);
    AddLogicalChildren(readings, pLogical.get(), status);
    pRoot->AdoptChild(pLogical.release());
}
