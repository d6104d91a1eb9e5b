// cpu_clock_system_test.cpp - the clock measured on this machine against the kernel's figure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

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

// Other load on the machine can stretch a measurement (a try interrupted between its counter
// and time-stamp readings); what the routine reaches on a quiet stretch is what is checked. So
// a measurement is taken up to kTries times, until one satisfies the check. The figures seen
// are kept for the failure message.
const int kTries = 12;

template <class Measure, class Check>
bool AnyMeasurement(Measure measure, Check check, std::string* pSeen) {
    for (int i = 0; i < kTries; ++i) {
        const int nFigure = measure();
        *pSeen += std::to_string(nFigure) + " ";
        if (check(nFigure)) return true;
    }
    return false;
}

TEST(CpuClockSystemTest, ThisMachineAgainstTheKernel) {
    const double dKernel = KernelMhz();
    if (dKernel <= 0) GTEST_SKIP() << "no cpu MHz in /proc/cpuinfo";
    const int nPriorityBefore = GetThreadPriority(GetCurrentThread());
    std::string seen;
    EXPECT_TRUE(AnyMeasurement(&GetCpuClockRaw, [&](int n) { return std::abs(n - dKernel) <= dKernel * 0.01; }, &seen))
        << "raw figures " << seen << "against " << dKernel;
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), nPriorityBefore);
    // The snapped figure is the snap of a figure within 1 % of the kernel's.
    auto isSnapOfNear = [&](int nSnapped) {
        for (int x = static_cast<int>(dKernel * 0.99); x <= static_cast<int>(dKernel * 1.01) + 1; ++x)
            if (SnapCpuClock(x) == nSnapped) return true;
        return false;
    };
    seen.clear();
    EXPECT_TRUE(AnyMeasurement(&GetCpuClock, isSnapOfNear, &seen)) << "snapped figures " << seen << "against " << dKernel;
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), nPriorityBefore);
    EXPECT_GT(MeasureCpuClockLoop(38 * 4000), 0u);
    EXPECT_GT(MeasureCpuClockLoop2(kInnerLoopSteps * 3 * 4000), 0u);
}

}  // namespace
