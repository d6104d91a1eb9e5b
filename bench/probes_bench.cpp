// probes_bench.cpp - times one GetCpuClock (bounded by ten measurements of 3 to 20 tries of
// about 10050 counter ticks each) and one GetCpuName on this machine.
//
//   build/wine-run.sh build/bench/probes_bench.exe [--clocks N] [--names N]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_clock.h"
#include "framework/win32.h"
#include "probes/cpu_clock.h"
#include "probes/cpu_name.h"

namespace {

int ArgumentOf(int argc, char** argv, const char* pszName, int nDefault) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], pszName) == 0) return std::atoi(argv[i + 1]) > 0 ? std::atoi(argv[i + 1]) : nDefault;
    return nDefault;
}

}  // namespace

int main(int argc, char** argv) {
    const int nClocks = ArgumentOf(argc, argv, "--clocks", 20);
    const int nNames = ArgumentOf(argc, argv, "--names", 2000);

    // The bound: ten measurements of at most 20 tries of 10050 ticks each.
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double dBound = 10.0 * 20 * 10050 / static_cast<double>(frequency.QuadPart) * 1e3;
    const double dFloor = 10.0 * 3 * 10050 / static_cast<double>(frequency.QuadPart) * 1e3;

    double dMin = 1e30, dMax = 0, dSum = 0;
    int nMhz = 0;
    for (int i = 0; i < nClocks; ++i) {
        const double dStart = Seconds();
        nMhz = GetCpuClock();
        const double d = (Seconds() - dStart) * 1e3;
        dSum += d;
        if (d < dMin) dMin = d;
        if (d > dMax) dMax = d;
    }
    std::printf("GetCpuClock: %.2f ms per call (min %.2f, max %.2f, %d calls; bounds %.2f to %.2f ms), %d MHz\n",
                dSum / nClocks, dMin, dMax, nClocks, dFloor, dBound, nMhz);

    char szMaker[kCpuNameBufferSize], szName[kCpuNameBufferSize], szDetail[kCpuNameBufferSize];
    const double dStart = Seconds();
    for (int i = 0; i < nNames; ++i) GetCpuName(szMaker, szName, szDetail);
    const double dName = (Seconds() - dStart) * 1e6 / nNames;
    std::printf("GetCpuName: %.1f us per call (%d calls): %s / %s / %s\n", dName, nNames, szMaker, szName, szDetail);
    return 0;
}
