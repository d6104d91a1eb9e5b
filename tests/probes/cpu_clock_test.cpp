// cpu_clock_test.cpp - the clock: snapping, the stop rule and "no counter" on scripted
// readings (the measurement of this machine: cpu_clock_system_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "probes/cpu_clock.h"

namespace {

TEST(SnapCpuClockTest, ExamplesAndEveryRangeBound) {
    struct Case {
        int nIn, nOut;
    };
    const Case examples[] = {{865, 867},   {870, 870},   {1466, 1467}, {566, 566}, {420, 420}, {2395, 2400},
                             {2213, 2213}, {2005, 2000}, {0, 0},       {-5, -5},   {2010, 2010}, {2009, 2000}, {2109, 2100}, {2110, 2110},
                             {2026, 2033}, {2039, 2033}, {2040, 2040}, {2061, 2067}, {2069, 2067}, {2070, 2070},
                             {2090, 2090}, {2091, 2100}, {2025, 2025}, {2060, 2060}, {3001, 3000}};
    for (const Case& c : examples) EXPECT_EQ(SnapCpuClock(c.nIn), c.nOut) << c.nIn;

    // Each open range gives its result just inside its bounds; on a bound it does not.
    struct Range {
        int nLow, nHigh, nResult;
    };
    std::vector<Range> ranges = {
        {23, 27, 25},    {31, 35, 33},    {47, 53, 50},    {57, 63, 60},    {63, 69, 66},    {72, 78, 75},
        {86, 94, 90},    {96, 104, 100},  {116, 124, 120}, {129, 137, 133}, {146, 154, 150}, {162, 170, 166},
        {176, 184, 180}, {196, 204, 200}, {229, 237, 233}, {262, 270, 266}, {296, 304, 300}, {329, 337, 333},
        {343, 357, 350}, {360, 372, 366}, {380, 420, 400}, {420, 440, 433}, {440, 450, 450}, {460, 470, 466},
        {490, 510, 500}, {525, 540, 533}, {540, 560, 550}, {560, 570, 566},
    };
    for (int h = 600; h <= 1900; h += 100) {
        ranges.push_back({h - 10, h + 10, h});
        ranges.push_back({h + 25, h + 40, h + 33});
        ranges.push_back({h + 40, h + 60, h + 50});
        ranges.push_back({h + 60, h + 70, h + 67});
    }
    ranges.push_back({1990, 2010, 2000});
    auto inAny = [&ranges](int x) {
        for (const Range& r : ranges)
            if (x > r.nLow && x < r.nHigh) return true;
        return false;
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(SnapCpuClock(r.nLow + 1), r.nResult) << "just above " << r.nLow;
        EXPECT_EQ(SnapCpuClock(r.nHigh - 1), r.nResult) << "just below " << r.nHigh;
        // A bound that no other range holds stays as it is.
        for (int nBound : {r.nLow, r.nHigh}) {
            if (!inAny(nBound) && nBound < 2010) {
                EXPECT_EQ(SnapCpuClock(nBound), nBound) << "bound " << nBound;
            }
        }
    }
    // The first range that holds a figure wins: 63 to 69 after 57 to 63.
    EXPECT_EQ(SnapCpuClock(62), 60);
    EXPECT_EQ(SnapCpuClock(64), 66);
    for (int x = 571; x <= 589; ++x) EXPECT_EQ(SnapCpuClock(x), x) << x;
}

// Scripted readings: a counter of 1 MHz (one tick a microsecond) that moves 2500 ticks a
// read, a time-stamp counter that moves at the clock of the current try, and a thread
// priority that records what it is set to. A try begins where its priority is read.
struct Script {
    bool bHasCounter = true;
    std::uint64_t qwFrequency = 1000000;
    std::vector<unsigned> mhzByTry;
    std::uint64_t qwTicks = 0x12345678FFFFF000ull;  // the low part wraps during the run
    DWORD dwTimeStamp = 0xFFFF0000;
    unsigned nTries = 0;
    int nPriority = 2;
    std::vector<int> prioritiesSet;
    std::vector<DWORD> loopTicks;
    unsigned nLoops = 0;
    DWORD dwFeatures = 0x10;
    WORD wFamily = 6;
};
Script g_script;

unsigned CurrentMhz() {
    const std::vector<unsigned>& m = g_script.mhzByTry;
    if (m.empty()) return 0;
    // The script's last figure holds for every later try.
    const size_t n = g_script.nTries == 0 ? 0 : g_script.nTries - 1;
    return m[n < m.size() ? n : m.size() - 1];
}

bool ScriptFrequency(std::uint64_t* p) {
    if (!g_script.bHasCounter) return false;
    *p = g_script.qwFrequency;
    return true;
}
std::uint64_t ScriptCounter() {
    g_script.qwTicks += 2500;
    g_script.dwTimeStamp += 2500 * CurrentMhz();
    return g_script.qwTicks;
}
DWORD ScriptTimeStamp() { return g_script.dwTimeStamp; }
int ScriptGetPriority() {
    ++g_script.nTries;
    return g_script.nPriority;
}
void ScriptSetPriority(int n) { g_script.prioritiesSet.push_back(n); }
void ScriptLoop() {
    const std::vector<DWORD>& t = g_script.loopTicks;
    g_script.qwTicks += t.empty() ? 0 : t[g_script.nLoops % t.size()];
    ++g_script.nLoops;
    // The counter's own read adds its 2500 ticks: take them back here.
    g_script.qwTicks -= 2500;
}
int ScriptIdentity(WORD* pType, WORD* pFamily, WORD* pModel, WORD* pStepping, char* pVendor, DWORD* pFeatures) {
    *pType = *pModel = *pStepping = 0;
    *pFamily = g_script.wFamily;
    pVendor[0] = '\0';
    *pFeatures = g_script.dwFeatures;
    return 1;
}

const ClockReadings kScripted = {&ScriptFrequency,   &ScriptCounter, &ScriptTimeStamp, &ScriptGetPriority,
                                 &ScriptSetPriority, &ScriptLoop,    &ScriptLoop,      &ScriptIdentity};

class ScriptedClockTest : public ::testing::Test {
protected:
    void SetUp() override { g_script = Script(); }
};

TEST_F(ScriptedClockTest, StopRule) {
    g_script.mhzByTry = {2400, 2401, 2399};
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), 2400u);
    EXPECT_EQ(g_script.nTries, 3u);

    g_script = Script();
    for (int i = 0; i < 30; ++i) g_script.mhzByTry.push_back(i % 2 == 0 ? 2400 : 2500);
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), 2450u);
    EXPECT_EQ(g_script.nTries, 20u);

    // Within 1 of the mean, each of the last three: 3r - S stays within 3.
    g_script = Script();
    g_script.mhzByTry = {1000, 2000, 2401, 2400, 2400};
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), (1000u + 2000 + 2401 + 2400 + 2400) / 5);
    EXPECT_EQ(g_script.nTries, 5u);
    g_script = Script();
    // 2398, 2400, 2402: 3 * 2402 is 6 above their sum; two tries later 2400 stands alone.
    g_script.mhzByTry = {2398, 2400, 2402, 2400};
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), (2398u + 2400 + 2402 + 2400 * 3) / 6);
    EXPECT_EQ(g_script.nTries, 6u);
}

TEST_F(ScriptedClockTest, PriorityRaisedForEachTryAndRestored) {
    g_script.mhzByTry = {1000};
    MeasureCpuClockTscWith(kScripted);
    EXPECT_EQ(g_script.prioritiesSet, (std::vector<int>{15, 2, 15, 2, 15, 2}));
    g_script = Script();
    g_script.mhzByTry = {1000};
    g_script.nPriority = kThreadPriorityErrorReturn;
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), 1000u) << "the measurement runs at the caller's priority";
    EXPECT_TRUE(g_script.prioritiesSet.empty());
}

TEST_F(ScriptedClockTest, NoPerformanceCounter) {
    g_script.bHasCounter = false;
    g_script.mhzByTry = {1000};
    g_script.loopTicks = {100};
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), 0u);
    EXPECT_EQ(MeasureCpuClockLoopWith(kScripted, 172000), 0u);
    EXPECT_EQ(MeasureCpuClockLoop2With(kScripted, 172000), 0u);
    EXPECT_EQ(GetCpuClockWith(kScripted), 0);
    EXPECT_EQ(GetCpuClockRawWith(kScripted), 0);
    g_script.dwFeatures = 0;
    EXPECT_EQ(GetCpuClockWith(kScripted), 0);
    EXPECT_EQ(g_script.nTries + g_script.nLoops, 0u);
    // A counter too slow to take a tenth of gives no figure either.
    g_script.bHasCounter = true;
    g_script.qwFrequency = 9;
    EXPECT_EQ(MeasureCpuClockTscWith(kScripted), 0u);
    EXPECT_EQ(MeasureCpuClockLoopWith(kScripted, 172000), 0u);
}

TEST_F(ScriptedClockTest, AveragedAndSnapped) {
    g_script.mhzByTry = {865};
    EXPECT_EQ(GetCpuClockRawWith(kScripted), 865);
    EXPECT_EQ(GetCpuClockWith(kScripted), 867);
    EXPECT_EQ(g_script.nTries, 2u * 10 * 3);
    // Only the low 32 bits of the frequency count: 2^32 + 1000000 is a 1 MHz counter.
    g_script.qwFrequency = 0x100000000ull + 1000000;
    EXPECT_EQ(GetCpuClockRawWith(kScripted), 865);
}

TEST_F(ScriptedClockTest, LoopOnTheFastestOfTenPasses) {
    // Family 5 without a time-stamp counter: 43 * 4000 cycles over the fastest pass.
    g_script.dwFeatures = 0;
    g_script.wFamily = 5;
    g_script.loopTicks = {200, 190, 172, 300, 250, 180, 400, 175, 173, 199};
    EXPECT_EQ(MeasureCpuClockLoopWith(kScripted, 43 * 4000), 1000u);
    EXPECT_EQ(g_script.nLoops, 10u);
    g_script.nLoops = 0;
    EXPECT_EQ(GetCpuClockRawWith(kScripted), 1000);
    EXPECT_EQ(g_script.nLoops, 100u);
    EXPECT_EQ(g_script.nTries, 0u) << "no time-stamp measurement, no priority change";
    EXPECT_TRUE(g_script.prioritiesSet.empty());
    // Families 4 and 6 to 11 by their cycles per step; beyond the table, the last entry.
    struct Case {
        WORD wFamily;
        unsigned nCycles;
    };
    for (const Case& c : {Case{1, 115}, Case{4, 47}, Case{6, 38}, Case{11, 38}, Case{15, 38}}) {
        g_script.wFamily = c.wFamily;
        g_script.loopTicks = {100};
        EXPECT_EQ(GetCpuClockRawWith(kScripted), static_cast<int>(c.nCycles * 4000 / 100)) << "family " << c.wFamily;
    }
    // A pass under a microsecond gives 0.
    g_script.loopTicks = {0};
    EXPECT_EQ(MeasureCpuClockLoopWith(kScripted, 172000), 0u);
    // The microseconds of the data model: ticks * 100000 / (frequency / 10).
    g_script.qwFrequency = 3579545;
    g_script.loopTicks = {616};
    EXPECT_EQ(MeasureCpuClockLoop2With(kScripted, 172000), 172000u / (616u * 100000 / 357954));
}

}  // namespace
