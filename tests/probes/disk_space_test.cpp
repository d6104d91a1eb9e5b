// disk_space_test.cpp - the disk figures: decisions on presented versions and volume
// readings (the system's figures: disk_space_system_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "module/os_version.h"
#include "probes/disk_space.h"

namespace {

// What the presented readings hold, and what was asked of them.
struct Volume {
    bool bClassic = true;
    // The classic figures: 8 * 512 gives clusters of 4096 bytes, and 4000 of them make 15.625 MB.
    // That is far from the 20000 MB many tests present as extended, so the result shows which
    // query was used.
    DWORD dwSectorsPerCluster = 8, dwBytesPerSector = 512, dwFreeClusters = 1000, dwTotalClusters = 4000;
    bool bHasExtended = true;
    UINT nDriveType = 3;
    bool bExtended = true;
    // In bytes, and zero until a test calls PresentExtendedMb.
    std::uint64_t qwFreeToCaller = 0, qwTotal = 0;
    bool bVolumeInfo = true;
    const char* pszFileSystem = "FAT32";
    // The two counters let a test prove that a query was not made, which the figures alone cannot
    // show.
    int nExtendedAsked = 0;
    int nDriveTypeAsked = 0;
    OsVersionRecord os = {};
};
// The readings are plain function pointers with no context argument, so they find the presented
// volume through this global.
Volume g_volume;

// A refused query leaves the outputs untouched, so values the caller relies on after a failure
// must come from the caller itself.
bool PresentClassic(const char*, DWORD* pSpc, DWORD* pBps, DWORD* pFree, DWORD* pTotal) {
    if (!g_volume.bClassic) return false;
    *pSpc = g_volume.dwSectorsPerCluster;
    *pBps = g_volume.dwBytesPerSector;
    *pFree = g_volume.dwFreeClusters;
    *pTotal = g_volume.dwTotalClusters;
    return true;
}
bool PresentHasExtended() { return g_volume.bHasExtended; }
UINT PresentDriveType(const char*) {
    ++g_volume.nDriveTypeAsked;
    return g_volume.nDriveType;
}
bool PresentExtended(const char*, std::uint64_t* pFree, std::uint64_t* pTotal) {
    ++g_volume.nExtendedAsked;
    if (!g_volume.bExtended) return false;
    *pFree = g_volume.qwFreeToCaller;
    *pTotal = g_volume.qwTotal;
    return true;
}
bool PresentFileSystem(const char*, char* pszName, DWORD nSize) {
    if (!g_volume.bVolumeInfo) return false;
    std::strncpy(pszName, g_volume.pszFileSystem, nSize - 1);
    // strncpy writes no NUL when the name fills the buffer, so the last byte is set by hand; nSize
    // must be at least 1.
    pszName[nSize - 1] = '\0';
    return true;
}
// Answers every kind of record with the same version and reports success.
int PresentVersion(OsRecordKind, OsVersionRecord* pRecord) {
    *pRecord = g_volume.os;
    return 1;
}
int NoProductOption(const char*, char*, DWORD) { return 0; }

const DiskReadings kPresented = {{&PresentVersion, &NoProductOption}, &PresentClassic,   &PresentHasExtended,
                                 &PresentDriveType,                   &PresentExtended, &PresentFileSystem};

const double kMb = 1048576.0;

class DiskSpaceDecisionTest : public ::testing::Test {
protected:
    // A fresh Volume resets the readings and both counters for each test. Within a test they carry
    // over from one Ask to the next.
    void SetUp() override { g_volume = Volume(); }
    static void PresentOs(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, DWORD dwBuild) {
        g_volume.os.dwPlatformId = dwPlatform;
        g_volume.os.dwMajorVersion = dwMajor;
        g_volume.os.dwMinorVersion = dwMinor;
        g_volume.os.dwBuildNumber = dwBuild;
    }
    // On the Windows 95 family the high word of the build number repeats the version: 0x040A is
    // 4.10, and the low word 0x08AE is build 2222.
    static void PresentWindows98() { PresentOs(1, 4, 10, 0x040A08AE); }
    static void PresentExtendedMb(double dTotalMb, double dFreeMb) {
        g_volume.qwTotal = static_cast<std::uint64_t>(dTotalMb * kMb);
        g_volume.qwFreeToCaller = static_cast<std::uint64_t>(dFreeMb * kMb);
    }
};

struct Figures {
    int nResult;
    double dTotal, dFree;
    int nCluster;
};

Figures Ask(const char* pszRoot = "C:\\") {
    // No real answer is -1, so an output the call leaves unwritten cannot be taken for a zero.
    Figures f = {-1, -1, -1, -1};
    f.nResult = GetDiskSpaceWith(kPresented, pszRoot, &f.dTotal, &f.dFree, &f.nCluster);
    return f;
}

// Platform 2 is the NT family, 1 the Windows 95 family. NT systems and the first Windows 95 build
// must stay with the classic query even though the extended one is presented as available.
TEST_F(DiskSpaceDecisionTest, ClassicFiguresWhereTheExtendedQueryIsNotAsked) {
    struct Case {
        const char* pszWhat;
        DWORD dwPlatform, dwMajor, dwMinor, dwBuild;
    };
    const Case cases[] = {
        {"Windows XP", 2, 5, 1, 2600},
        {"Windows NT 4", 2, 4, 0, 1381},
        {"Windows 95, build 950", 1, 4, 0, 0x040003B6},
    };
    for (const Case& c : cases) {
        PresentOs(c.dwPlatform, c.dwMajor, c.dwMinor, c.dwBuild);
        g_volume.nExtendedAsked = 0;
        PresentExtendedMb(20000, 100);
        const Figures f = Ask();
        EXPECT_EQ(f.nResult, 0) << c.pszWhat;
        EXPECT_EQ(f.nCluster, 4096) << c.pszWhat;
        EXPECT_DOUBLE_EQ(f.dTotal, 4096.0 * 4000 / kMb) << c.pszWhat;
        EXPECT_DOUBLE_EQ(f.dFree, 4096.0 * 1000 / kMb) << c.pszWhat;
        // Equal figures could also come from asking and then dropping the answer; the counter
        // rules that out.
        EXPECT_EQ(g_volume.nExtendedAsked, 0) << c.pszWhat;
    }
}

TEST_F(DiskSpaceDecisionTest, ExtendedQueryOnTheLaterNinetyFiveFamily) {
    struct Case {
        const char* pszWhat;
        DWORD dwMajor, dwMinor, dwBuild;
    };
    const Case cases[] = {
        {"Windows 95 OSR2, build 1111", 4, 0, 0x04000457},
        {"Windows 98", 4, 10, 0x040A07CE},
        {"Windows Me", 4, 90, 0x045A0BB8},
    };
    for (const Case& c : cases) {
        PresentOs(1, c.dwMajor, c.dwMinor, c.dwBuild);
        PresentExtendedMb(20000, 1234.5);
        const Figures f = Ask();
        EXPECT_EQ(f.nResult, 1) << c.pszWhat;
        EXPECT_DOUBLE_EQ(f.dTotal, 20000) << c.pszWhat;
        EXPECT_DOUBLE_EQ(f.dFree, 1234.5) << c.pszWhat;
        // The classic query would give 4096. On a FAT32 volume the size comes from the total
        // instead, and 20000 MB lies between 16384 and 32768.
        EXPECT_EQ(f.nCluster, 16384) << c.pszWhat << ": whatever the classic query said";
    }
}

TEST_F(DiskSpaceDecisionTest, Fat32ClusterTable) {
    PresentWindows98();
    struct Case {
        double dTotalMb;
        int nCluster;
    };
    // The pairs stand on both sides of each step, at 512, 8192, 16384 and 32768 MB; a total
    // exactly on a step already takes the larger cluster.
    const Case cases[] = {{100, 512},     {511.99, 512},    {512, 4096},     {8191.9, 4096},  {8192, 8192},
                          {16383, 8192},  {16384, 16384},   {20000, 16384},  {32767.5, 16384}, {32768, 32768},
                          {500000, 32768}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fat32ClusterSize(c.dTotalMb), c.nCluster) << c.dTotalMb;
        PresentExtendedMb(c.dTotalMb, 1);
        EXPECT_EQ(Ask().nCluster, c.nCluster) << c.dTotalMb;
    }
    // Any file-system name that holds FAT32 in upper case; others keep the classic size.
    struct Name {
        const char* pszName;
        int nCluster;
    };
    PresentExtendedMb(20000, 1);
    // Lower-case "fat32" matches too, so case does not matter, and neither does text around it.
    // Names that do not match show the classic 4096.
    for (const Name& n : {Name{"fat32", 16384}, Name{"xFAT32x", 16384}, Name{"FAT", 4096}, Name{"NTFS", 4096},
                          Name{"FAT3", 4096}, Name{"FAT32FAT32FAT32FAT32", 16384}}) {
        g_volume.pszFileSystem = n.pszName;
        EXPECT_EQ(Ask().nCluster, n.nCluster) << n.pszName;
    }
}

TEST_F(DiskSpaceDecisionTest, FailuresAndTheRamDisk) {
    PresentWindows98();
    PresentExtendedMb(20000, 100);

    // Each block below changes one reading and sets it back, so the cases stay independent
    // although they share the volume.
    g_volume.nDriveType = kDriveRamDisk;
    Figures f = Ask();
    EXPECT_EQ(f.nResult, 0);
    EXPECT_EQ(f.nCluster, 4096) << "a RAM disk keeps the classic figures";
    EXPECT_EQ(g_volume.nExtendedAsked, 0);
    g_volume.nDriveType = 3;

    g_volume.bHasExtended = false;
    f = Ask();
    EXPECT_EQ(f.nResult, 0);
    EXPECT_DOUBLE_EQ(f.dTotal, 4096.0 * 4000 / kMb) << "no extended query: the classic figures";
    // The single count comes from the RAM disk case above; this Ask added none.
    EXPECT_EQ(g_volume.nDriveTypeAsked, 1) << "the drive type is asked only where the extended query exists";
    g_volume.bHasExtended = true;

    g_volume.bExtended = false;
    f = Ask();
    EXPECT_EQ(f.nResult, 0);
    // The classic query succeeded here, yet its figures are not kept as a fallback.
    EXPECT_EQ(f.dTotal + f.dFree + f.nCluster, 0) << "the extended query failing clears all three";
    g_volume.bExtended = true;

    g_volume.bVolumeInfo = false;
    f = Ask();
    EXPECT_EQ(f.nResult, 1);
    EXPECT_DOUBLE_EQ(f.dTotal, 20000);
    EXPECT_EQ(f.nCluster, 4096) << "no volume information: the classic cluster size";
    g_volume.bVolumeInfo = true;

    g_volume.bClassic = false;
    g_volume.nExtendedAsked = 0;
    // With a drive letter, a failed classic query ends the matter before the extended one is
    // tried.
    f = Ask("Q:\\");
    EXPECT_EQ(f.nResult, 0);
    EXPECT_EQ(f.dTotal + f.dFree + f.nCluster, 0) << "a drive letter the classic query refuses";
    EXPECT_EQ(g_volume.nExtendedAsked, 0);
    f = Ask("\\\\server\\share\\");
    EXPECT_EQ(f.nResult, 1) << "a share goes on to the extended query";
    EXPECT_DOUBLE_EQ(f.dTotal, 20000);
    EXPECT_EQ(f.nCluster, 16384);
    g_volume.pszFileSystem = "NTFS";
    // Not FAT32, so the classic cluster size stands, and that is 0 because the classic query
    // failed.
    EXPECT_EQ(Ask("\\\\server\\share\\").nCluster, 0);
    f = Ask("");
    EXPECT_EQ(f.nResult, 1) << "an empty root is no drive letter";
}

}  // namespace
