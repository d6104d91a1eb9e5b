// checkup_system_test.cpp - the check-up's readings of this machine under Wine, against what
// Linux says of it (/proc through drive Z:) and the prefix's own folders.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/win32.h"
#include "memory/memory_checkup.h"
#include "tests/memory/memory_test_support.h"

namespace {

// Reads the file through its stream buffer until the end. A file that cannot be opened gives an
// empty string and no error, so callers check for expected text first.
std::string LinuxFile(const char* pszPath) {
    std::ifstream in(pszPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MemoryCheckupSystemTest, ReadingsOfThisMachine) {
    const MemoryCheckupReadings readings = SystemMemoryCheckupReadings();

    const std::string meminfo = LinuxFile("Z:\\proc\\meminfo");
    const size_t at = meminfo.find("MemTotal:");
    // Without this stop, npos + 9 would wrap round to 8 and substr would start at the wrong place
    // or throw.
    ASSERT_NE(at, std::string::npos) << "Z:\\proc\\meminfo read";
    // Skips the nine characters of the label; stod passes over the blanks and stops at the unit.
    const double dLinuxKb = std::stod(meminfo.substr(at + 9));
    ASSERT_TRUE(readings.bHasTotalPhysical);
    // Allows 1 % either way, for example 160000 KB on 16000000 KB.
    EXPECT_NEAR(static_cast<double>(readings.qwTotalPhysicalBytes) / 1024, dLinuxKb, dLinuxKb / 100) << "MemTotal";

    if (readings.bHasFirmwareInstalled) {
        EXPECT_GE(readings.qwFirmwareInstalledKb * 1024, readings.qwTotalPhysicalBytes) << "installed is at least usable";
    }

    // A 64-bit prefix runs this 32-bit program under WOW64, with its 32-bit system in syswow64.
    const bool bWow64Folder = GetFileAttributesA("C:\\windows\\syswow64") != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(readings.nOsBits, bWow64Folder ? 64 : 32);

    const std::string cpuinfo = LinuxFile("Z:\\proc\\cpuinfo");
    // An unread file would otherwise look like a processor without the hypervisor flag.
    ASSERT_NE(cpuinfo.find("flags"), std::string::npos) << "Z:\\proc\\cpuinfo read";
    ASSERT_TRUE(readings.bHasHypervisorBit);
    EXPECT_EQ(readings.bHypervisorBit, cpuinfo.find(" hypervisor") != std::string::npos);
}

TEST(MemoryCheckupSystemTest, PublicRoutineUsesThisMachinesFigures) {
    SmbiosStructure device = MemoryDevice(0x11, 0x10);
    device.Word(0x0C, 512);
    // GetMemoryCheckup is given no table, so this object has to be in place before the call.
    ServedTable served(SmbiosBuilder().Add(MemoryArray(0x10, 3)).Add(device).End().Bytes(), 2, 3);
    CInfoItem parent;
    ASSERT_EQ(GetMemoryCheckup(&parent), 1);
    const CInfoItem* pUsable = ChildAt(&parent, 0)->m_children.GetHead();
    bool bFound = false;
    for (const ItemRow& row : Descendants(ChildAt(&parent, 0))) {
        if (row.strName != kOsPhysical) continue;
        bFound = true;
        // Integer division: the expected text is in whole MB, rounded down.
        EXPECT_EQ(row.strValue, std::to_string(SystemMemoryCheckupReadings().qwTotalPhysicalBytes / 1048576) + " MB");
    }
    EXPECT_TRUE(bFound) << pUsable->m_strValue;
}

}  // namespace
