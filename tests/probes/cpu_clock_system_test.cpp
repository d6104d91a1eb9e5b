// cpu_clock_system_test.cpp - the clock measured on this machine against the kernel's figure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "framework/win32.h"
#include "probes/cpu_clock.h"

namespace {

// The kernel's figure for this processor, through Wine's drive Z:; 0 when absent.
double KernelMhz() {
    std::ifstream file("Z:\\proc\\cpuinfo");
    std::string line;
    while (std::getline(file, line))
        if (line.compare(0, 7, "cpu MHz") == 0 && line.find(':') != std::string::npos)
            return std::atof(line.c_str() + line.find(':') + 1);
    return 0;
}

// The median of three runs: a try that the scheduler interrupts between its counter and
// time-stamp readings skews one run on a busy machine, not three.
template <class Measure>
int MedianOfThree(Measure measure) {
    int a = measure(), b = measure(), c = measure();
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
    return b;
}

TEST(CpuClockSystemTest, ThisMachineAgainstTheKernel) {
    const double dKernel = KernelMhz();
    if (dKernel <= 0) GTEST_SKIP() << "no cpu MHz in /proc/cpuinfo";
    const int nPriorityBefore = GetThreadPriority(GetCurrentThread());
    const int nRaw = MedianOfThree(&GetCpuClockRaw);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), nPriorityBefore);
    EXPECT_NEAR(nRaw, dKernel, dKernel * 0.01);
    // Measured again, the snapped figure is the snap of a figure within 1 % of the kernel's.
    const int nSnapped = MedianOfThree(&GetCpuClock);
    bool bFound = false;
    for (int x = static_cast<int>(dKernel * 0.99); x <= static_cast<int>(dKernel * 1.01) + 1; ++x)
        if (SnapCpuClock(x) == nSnapped) bFound = true;
    EXPECT_TRUE(bFound) << nSnapped << " against " << dKernel;
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), nPriorityBefore);
    EXPECT_GT(MeasureCpuClockLoop(38 * 4000), 0u);
    EXPECT_GT(MeasureCpuClockLoop2(kInnerLoopSteps * 3 * 4000), 0u);
}

}  // namespace
