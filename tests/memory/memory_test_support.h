// memory_test_support.h - what the memory tests share: tables built byte by byte and served
// to the module through the host's services, the display texts by number, and the
// item tree flattened for row-by-row comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "items/info_item.h"
#include "module/display_text.h"
#include "module/entry_points.h"

// Display texts of the memory tree as the module loads them (their bytes are checked once,
// against the string table, by the module's own tests).
inline std::string DisplayTextOf(UINT nId) { return LoadDisplayString(nId).GetString(); }
inline const std::string kSlot = DisplayTextOf(IDS_SLOT);
inline const std::string kBank = DisplayTextOf(IDS_BANK);
inline const std::string kSpeed = DisplayTextOf(IDS_SPEED);
inline const std::string kInstalledSize = DisplayTextOf(IDS_INSTALLED_SIZE);
inline const std::string kFormFactor = DisplayTextOf(IDS_FORM_FACTOR);
inline const std::string kMemoryType = DisplayTextOf(IDS_MEMORY_TYPE);
inline const std::string kTypeDetail = DisplayTextOf(IDS_TYPE_DETAIL);
inline const std::string kManufacturer = DisplayTextOf(IDS_MANUFACTURER);
inline const std::string kSerialNumber = DisplayTextOf(IDS_SERIAL_NUMBER);
inline const std::string kAssetTag = DisplayTextOf(IDS_ASSET_TAG);
inline const std::string kUnknown = DisplayTextOf(IDS_UNKNOWN);
inline const std::string kController = DisplayTextOf(IDS_MEMORY_CONTROLLER);
inline const std::string kMaxModuleSize = DisplayTextOf(IDS_MAX_MODULE_SIZE);
inline const std::string kErrorDetection = DisplayTextOf(IDS_ERROR_DETECTION);
inline const std::string kSlotCount = DisplayTextOf(IDS_SLOT_COUNT);
inline const std::string kEnabledSize = DisplayTextOf(IDS_ENABLED_SIZE);
inline const std::string kMemory = DisplayTextOf(IDS_MEMORY);
inline const std::string kPhysical = DisplayTextOf(IDS_PHYSICAL_MEMORY);
inline const std::string kLogical = DisplayTextOf(IDS_LOGICAL_MEMORY);
inline const std::string kOsPhysical = DisplayTextOf(IDS_OS_PHYSICAL);
inline const std::string kAvailPhysical = DisplayTextOf(IDS_AVAILABLE_PHYSICAL);
inline const std::string kPageFile = DisplayTextOf(IDS_PAGE_FILE);
inline const std::string kAvailPageFile = DisplayTextOf(IDS_AVAILABLE_PAGE_FILE);
inline const std::string kVirtual = DisplayTextOf(IDS_VIRTUAL_MEMORY);
inline const std::string kAvailVirtual = DisplayTextOf(IDS_AVAILABLE_VIRTUAL);

const DWORD kDetail = 0x20;

// A table served to the module for the life of this object; the services are unset after.
class ServedTable {
public:
    ServedTable(const std::vector<std::uint8_t>& bytes, int nMajor, int nMinor) {
        std::string error;
        m_bLoaded = m_table.LoadTable(bytes, nMajor, nMinor, &error);
        EXPECT_TRUE(m_bLoaded) << error;
        Serve();
    }
    explicit ServedTable(const SmbiosTable& table) : m_table(table), m_bLoaded(true) { Serve(); }
    ~ServedTable() {
        ServeSmbiosTable(nullptr);
        StoreEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ServedTable(const ServedTable&) = delete;
    ServedTable& operator=(const ServedTable&) = delete;
    SmbiosTable& Table() { return m_table; }

private:
    void Serve() {
        ServeSmbiosTable(&m_table);
        StoreEntryPoints(&ServeGetSmbiosStructure, &ServeGetSmbiosStructureByHandle, &ServeGetSmbiosVersion,
                         &ServeCTEntryPoint4, &ServeCTEntryPoint5, &ServeCTEntryPoint6);
    }
    SmbiosTable m_table;
    bool m_bLoaded;
};

// A Physical Memory Array (type 16) of the given use (3 system memory, 4 video memory).
inline SmbiosStructure MemoryArray(std::uint16_t wHandle, std::uint8_t nUse) {
    SmbiosStructure array(16, 0x0F, wHandle);
    array.Byte(0x04, 3).Byte(0x05, nUse).Byte(0x06, 3).Dword(0x07, 0x00100000).Word(0x0B, 0xFFFE).Word(0x0D, 4);
    return array;
}

// A Memory Device (type 17) of the 2.3 layout with only its array handle set.
inline SmbiosStructure MemoryDevice(std::uint16_t wHandle, std::uint16_t wArray, std::uint8_t nLength = 0x1B) {
    SmbiosStructure device(17, nLength, wHandle);
    device.Word(0x04, wArray).Word(0x06, 0xFFFE);
    return device;
}

// One row of a flattened tree: depth below the item flattened, name, value, attribute word.
struct ItemRow {
    int nDepth;
    std::string strName;
    std::string strValue;
    DWORD dwAttributes;
};

inline void FlattenInto(const CInfoItem* pItem, int nDepth, std::vector<ItemRow>* pRows) {
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
        const CInfoItem* pChild = pItem->m_children.GetNext(pos);
        pRows->push_back(ItemRow{nDepth, pChild->m_strName.GetString(), pChild->m_strValue.GetString(), pChild->m_dwAttributes});
        FlattenInto(pChild, nDepth + 1, pRows);
    }
}

// The item's descendants in order, depth first.
inline std::vector<ItemRow> Descendants(const CInfoItem* pItem) {
    std::vector<ItemRow> rows;
    FlattenInto(pItem, 0, &rows);
    return rows;
}

inline void ExpectRows(const std::vector<ItemRow>& actual, const std::vector<ItemRow>& expected, const std::string& where = "") {
    EXPECT_EQ(actual.size(), expected.size()) << where << "number of items";
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].nDepth, expected[i].nDepth) << where << "row " << i;
        EXPECT_EQ(actual[i].strName, expected[i].strName) << where << "row " << i;
        EXPECT_EQ(actual[i].strValue, expected[i].strValue) << where << "row " << i;
        EXPECT_EQ(actual[i].dwAttributes, expected[i].dwAttributes) << where << "row " << i;
    }
}

// The values of the item's direct children, in order.
inline std::vector<std::string> ChildValues(const CInfoItem* pItem) {
    std::vector<std::string> values;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        values.push_back(pItem->m_children.GetNext(pos)->m_strValue.GetString());
    return values;
}

inline std::vector<std::string> ChildNames(const CInfoItem* pItem) {
    std::vector<std::string> names;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        names.push_back(pItem->m_children.GetNext(pos)->m_strName.GetString());
    return names;
}

// The n-th direct child (0 first), or null.
inline const CInfoItem* ChildAt(const CInfoItem* pItem, int n) {
    POSITION pos = pItem->m_children.FindIndex(n);
    return pos != nullptr ? pItem->m_children.GetAt(pos) : nullptr;
}
