// disk_space_system_test.cpp - the disk figures of the prefix's drives under Wine's version
// setting, against the system's own readings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/win32.h"
#include "probes/disk_space.h"

namespace {

const double kMb = 1048576.0;

struct Figures {
    int nResult;
    double dTotal, dFree;
    int nCluster;
};

Figures Ask(const char* pszRoot) {
    Figures f = {-1, -1, -1, -1};
    f.nResult = GetDiskSpace(pszRoot, &f.dTotal, &f.dFree, &f.nCluster);
    return f;
}

// The system's readings. os_versions.cmake runs this under Wine's Windows 95 and 98 settings
// too, naming the version in QLN_OS_VERSION.
TEST(DiskSpaceSystemTest, DriveCUnderWinesVersionSetting) {
    const char* pszVersion = std::getenv("QLN_OS_VERSION");
    const std::string version = pszVersion != nullptr ? pszVersion : "default";
    DWORD dwSpc = 0, dwBps = 0, dwFree = 0, dwTotal = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &dwSpc, &dwBps, &dwFree, &dwTotal));
    const Figures f = Ask("C:\\");
    EXPECT_EQ(f.nCluster, static_cast<int>(dwSpc * dwBps)) << version;
    if (version == "win98") {
        ULARGE_INTEGER freeToCaller, total;
        ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &freeToCaller, &total, nullptr));
        EXPECT_EQ(f.nResult, 1);
        EXPECT_DOUBLE_EQ(f.dTotal, static_cast<double>(total.QuadPart) / kMb);
        // Other programs write to the same disk meanwhile: free space within 1 %.
        EXPECT_NEAR(f.dFree, static_cast<double>(freeToCaller.QuadPart) / kMb, f.dTotal * 0.01);
    } else {
        EXPECT_EQ(f.nResult, 0) << version << ": the classic figures";
        EXPECT_DOUBLE_EQ(f.dTotal, static_cast<double>(dwSpc) * dwBps * dwTotal / kMb) << version;
        EXPECT_NEAR(f.dFree, static_cast<double>(dwSpc) * dwBps * dwFree / kMb, f.dTotal * 0.01) << version;
    }
    EXPECT_GT(f.dTotal, 0);
}

TEST(DiskSpaceSystemTest, MissingDriveLetterGivesZeros) {
    std::string root;
    for (char letter = 'Y'; letter >= 'D' && root.empty(); --letter) {
        const std::string candidate = std::string(1, letter) + ":\\";
        if (GetDriveTypeA(candidate.c_str()) == DRIVE_NO_ROOT_DIR) root = candidate;
    }
    if (root.empty()) GTEST_SKIP() << "every drive letter is in use";
    const Figures f = Ask(root.c_str());
    EXPECT_EQ(f.nResult, 0) << root;
    EXPECT_EQ(f.dTotal + f.dFree + f.nCluster, 0) << root;
    const Figures n = Ask("C:\\no such folder\\");
    EXPECT_EQ(n.nResult, 0);
    EXPECT_EQ(n.dTotal + n.dFree + n.nCluster, 0);
}

}  // namespace
