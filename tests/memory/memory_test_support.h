// memory_test_support.h - what the memory tests share: tables built byte by byte and served
// to the module through the host's services, the display texts as CP932 literals, and the
// item tree flattened for row-by-row comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/win32/library.h"
#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "items/info_item.h"
#include "module/entry_points.h"
#include "tests/support/test_support.h"

// Display texts of the memory tree, in code page 932.
inline const char kSlot[] = "\x83\x58\x83\x8D\x83\x62\x83\x67";  // スロット
inline const char kBank[] = "\x83\x6F\x83\x93\x83\x4E";  // バンク
inline const char kSpeed[] = "\x91\xAC\x93\x78";  // 速度
inline const char kInstalledSize[] = "\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B\x83\x54\x83\x43\x83\x59";  // インストールサイズ
inline const char kFormFactor[] = "\x83\x81\x83\x82\x83\x8A\x8E\xED\x97\xDE";  // メモリ種類
inline const char kMemoryType[] = "\x83\x81\x83\x82\x83\x8A\x83\x5E\x83\x43\x83\x76";  // メモリタイプ
inline const char kTypeDetail[] = "\x83\x81\x83\x82\x83\x8A\x83\x5E\x83\x43\x83\x76\x28\x8F\xDA\x8D\xD7\x29";  // メモリタイプ(詳細)
inline const char kManufacturer[] = "\x90\xBB\x91\xA2\x8E\xD2";  // 製造者
inline const char kSerialNumber[] = "\x83\x56\x83\x8A\x83\x41\x83\x8B\x94\xD4\x8D\x86";  // シリアル番号
inline const char kAssetTag[] = "\x83\x41\x83\x5A\x83\x62\x83\x67\x83\x5E\x83\x4F";  // アセットタグ
inline const char kUnknown[] = "\x95\x73\x96\xBE";  // 不明
inline const char kController[] = "\x83\x81\x83\x82\x83\x8A\x83\x52\x83\x93\x83\x67\x83\x8D\x81\x5B\x83\x89";  // メモリコントローラ
inline const char kMaxModuleSize[] = "\x8D\xC5\x91\xE5\x83\x81\x83\x82\x83\x8A\x83\x82\x83\x57\x83\x85\x81\x5B\x83\x8B\x83\x54\x83\x43\x83\x59";  // 最大メモリモジュールサイズ
inline const char kErrorDetection[] = "\x83\x47\x83\x89\x81\x5B\x8C\x9F\x92\x6D\x95\xFB\x96\x40";  // エラー検知方法
inline const char kSlotCount[] = "\x83\x58\x83\x8D\x83\x62\x83\x67\x90\x94";  // スロット数
inline const char kEnabledSize[] = "\x97\x98\x97\x70\x89\xC2\x94\x5C\x83\x54\x83\x43\x83\x59";  // 利用可能サイズ
inline const char kMemory[] = "\x83\x81\x83\x82\x83\x8A";  // メモリ
inline const char kPhysical[] = "\x95\xA8\x97\x9D\x83\x81\x83\x82\x83\x8A";  // 物理メモリ
inline const char kLogical[] = "\x98\x5F\x97\x9D\x83\x81\x83\x82\x83\x8A";  // 論理メモリ
inline const char kOsPhysical[] = "\x4F\x53\x82\xC5\x97\x98\x97\x70\x89\xC2\x94\x5C\x82\xC8\x95\xA8\x97\x9D\x83\x81\x83\x82\x83\x8A";  // OSで利用可能な物理メモリ
inline const char kAvailPhysical[] = "\x8E\x67\x97\x70\x89\xC2\x94\x5C\x95\xA8\x97\x9D\x83\x81\x83\x82\x83\x8A";  // 使用可能物理メモリ
inline const char kPageFile[] = "\x83\x79\x81\x5B\x83\x57\x83\x74\x83\x40\x83\x43\x83\x8B";  // ページファイル
inline const char kAvailPageFile[] = "\x8E\x67\x97\x70\x89\xC2\x94\x5C\x83\x79\x81\x5B\x83\x57\x83\x74\x83\x40\x83\x43\x83\x8B";  // 使用可能ページファイル
inline const char kVirtual[] = "\x89\xBC\x91\x7A\x83\x81\x83\x82\x83\x8A";  // 仮想メモリ
inline const char kAvailVirtual[] = "\x8E\x67\x97\x70\x89\xC2\x94\x5C\x89\xBC\x91\x7A\x83\x81\x83\x82\x83\x8A";  // 使用可能仮想メモリ

const DWORD kDetail = 0x20;

// The stand-in core library stays loaded while this lives, so that the module's loads by
// bare name find it: each debug log line is then a call, not a failed search of the path.
class CoreLibraryLoaded {
public:
    CoreLibraryLoaded() { EXPECT_TRUE(m_core.Load(BuildPath("receivers/core/QLCMCORE.DLL").c_str())) << "the stand-in core library"; }

private:
    CLibrary m_core;
};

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
