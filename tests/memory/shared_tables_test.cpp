// shared_tables_test.cpp - the physical memory item on SMBIOS tables read from real machines
// (../shared/smbios, dmidecode --dump-bin layout), with the device records and without them.
#include <fstream>
#include <iterator>

#include "module/host_sdk.h"
#include "tests/memory/memory_test_support.h"
#include "tests/support/test_support.h"

namespace {

// What the physical item holds on one table; a null total: no physical item.
struct DevicePath {
    const char* pszTotal;
    int nSlots;
    int nInstalled;     // slots with more than the three children of an empty socket
    int nFullChildren;  // children of an installed slot: 8, or 12 from SMBIOS 2.3 on
};
struct ControllerPath {
    const char* pszTotal;
    int nSlots;
    const char* pszMaxModuleSize;
    const char* pszErrorDetect;
};
struct SharedTable {
    const char* pszFile;
    DevicePath devices;
    ControllerPath controllers;  // with the type 17 records hidden
};

const SharedTable kTables[] = {
    {"HyperV.bin", {nullptr, 0, 0, 0}, {nullptr, 0, nullptr, nullptr}},
    {"SuperMicro-Quad-Opteron.bin", {"131072.00 MB", 32, 32, 12}, {nullptr, 0, nullptr, nullptr}},
    {"dell-PE2450.bin", {"512.00 MB", 4, 1, 12}, {nullptr, 0, nullptr, nullptr}},
    {"dell-PE1300.bin", {"512.00 MB", 4, 2, 8}, {nullptr, 0, nullptr, nullptr}},
    {"dell-PE8450.bin", {"1024.00 MB", 32, 2, 8}, {"1024 MB", 32, "1024 MB", "64-bit ECC"}},
    {"dell-dimension_4400.bin", {"512.00 MB", 2, 2, 12}, {"512 MB", 2, "1024 MB", "None"}},
    {"dell-PAweb110.bin", {"256.00 MB", 4, 1, 12}, {"256 MB", 4, "256 MB", "None"}},
};

bool ReadFile(const std::string& path, std::vector<std::uint8_t>* pBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    pBytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The physical item of a request on the served table, or null when the tree has none.
const CInfoItem* PhysicalItem(const CInfoItem* pRoot) {
    return pRoot->m_children.GetCount() == 2 ? ChildAt(pRoot, 0) : nullptr;
}

void ExpectDevicePath(const CInfoItem* pRoot, const DevicePath& expected, const std::string& where) {
    const CInfoItem* pPhysical = PhysicalItem(pRoot);
    if (expected.pszTotal == nullptr) {
        EXPECT_EQ(pPhysical, nullptr) << where;
        return;
    }
    ASSERT_NE(pPhysical, nullptr) << where;
    const std::vector<std::string> names = ChildNames(pPhysical);
    ASSERT_EQ(names.size(), static_cast<size_t>(expected.nSlots + 1)) << where;
    EXPECT_EQ(names[0], expected.pszTotal) << where;
    int nInstalled = 0;
    for (int i = 0; i < expected.nSlots; ++i) {
        const CInfoItem* pSlot = ChildAt(pPhysical, i + 1);
        EXPECT_EQ(names[static_cast<size_t>(i) + 1], std::string(kSlot) + " " + std::to_string(i)) << where;
        const int nChildren = pSlot->m_children.GetCount();
        if (nChildren == 3) continue;
        ++nInstalled;
        EXPECT_EQ(nChildren, expected.nFullChildren) << where << ", slot " << i;
    }
    EXPECT_EQ(nInstalled, expected.nInstalled) << where;
}

void ExpectControllerPath(const CInfoItem* pRoot, const ControllerPath& expected, const std::string& where) {
    const CInfoItem* pPhysical = PhysicalItem(pRoot);
    if (expected.pszTotal == nullptr) {
        EXPECT_EQ(pPhysical, nullptr) << where;
        return;
    }
    ASSERT_NE(pPhysical, nullptr) << where;
    EXPECT_EQ(ChildNames(pPhysical), (std::vector<std::string>{expected.pszTotal, std::string(kController) + " 0"}))
        << where;
    const CInfoItem* pController = ChildAt(pPhysical, 1);
    ASSERT_NE(pController, nullptr) << where;
    const std::vector<std::string> values = ChildValues(pController);
    ASSERT_EQ(values.size(), static_cast<size_t>(3 + expected.nSlots)) << where;
    EXPECT_EQ(values[0], expected.pszMaxModuleSize) << where;
    EXPECT_EQ(values[1], expected.pszErrorDetect) << where;
    EXPECT_EQ(values[2], std::to_string(expected.nSlots)) << where;
    for (int i = 0; i < expected.nSlots; ++i)
        EXPECT_EQ(ChildAt(pController, 3 + i)->m_children.GetCount(), 5) << where << ", slot " << i << " is resolved";
}

TEST(SharedTablesTest, PhysicalMemoryOnRealMachines) {
    std::vector<std::uint8_t> probe;
    if (!ReadFile(SourcePath("../shared/smbios/README.md"), &probe)) GTEST_SKIP() << "no ../shared/smbios here";
    for (const SharedTable& t : kTables) {
        std::vector<std::uint8_t> file;
        ASSERT_TRUE(ReadFile(SourcePath(std::string("../shared/smbios/") + t.pszFile), &file)) << t.pszFile;
        SmbiosTable table;
        std::string error;
        if (!table.LoadDump(file, &error)) {
            // A table no structure of which is whole is refused; the request then finds no
            // table, and the tree has logical memory only.
            EXPECT_EQ(t.devices.pszTotal, nullptr) << t.pszFile << ": " << error;
            StartDLL();
            ExpectDevicePath(GetMemoryInfo(), t.devices, t.pszFile);
            StopDLL();
            continue;
        }
        {
            ServedTable served(table);
            StartDLL();
            ExpectDevicePath(GetMemoryInfo(), t.devices, t.pszFile);
            StopDLL();
        }
        table.HideType(17);
        {
            ServedTable served(table);
            StartDLL();
            ExpectControllerPath(GetMemoryInfo(), t.controllers, std::string(t.pszFile) + " without type 17");
            StopDLL();
        }
    }
}

}  // namespace
