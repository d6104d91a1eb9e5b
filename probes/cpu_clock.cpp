// cpu_clock.cpp - the clock measurements over the raw readings, in the 32-bit arithmetic
// the measurements have always used.
#include "probes/cpu_clock.h"

// Computes MHz as cycles divided by microseconds. The time comes from the performance counter; the
// cycles come from the time-stamp counter when the feature word has its bit, otherwise from a loop
// of assumed cost. AverageClock makes that choice and averages ten runs, and GetCpuClockWith snaps
// the average. Without a usable counter a run gives 0, and so does the average.
const unsigned kLoopCyclesByFamily[12] = {115, 115, 115, 115, 47, 43, 38, 38, 38, 38, 38, 38};

namespace {

// Used twice on the loop path: ten runs of ten passes, so 100 passes for one averaged figure.
const unsigned kTries = 10;
const DWORD kAlignTicks = 50;
const DWORD kMeasureTicks = 10000;
const unsigned kMinTries = 3;
const unsigned kMaxTries = 20;
const DWORD kTimeStampBit = 0x10;

// The counter's frequency in tenths (the low 32 bits, divided by 10); 0 when there is no
// counter, or one too slow to divide by (below 10 Hz).
DWORD FrequencyTenths(const ClockReadings& r) {
    std::uint64_t qwFrequency = 0;
    if (!r.pfnQueryFrequency(&qwFrequency)) return 0;
    return static_cast<DWORD>(qwFrequency) / 10;
}

DWORD LowPart(std::uint64_t qw) { return static_cast<DWORD>(qw); }

// Equals ticks * 1000000 / frequency. With 357954 tenths, 10000 ticks give 2793 microseconds. The
// product fits 32 bits up to 42949 ticks, and callers must rule out a zero divisor.
DWORD Microseconds(DWORD dwTicks, DWORD dwFrequencyTenths) { return dwTicks * 100000u / dwFrequencyTenths; }

unsigned MeasureLoop(const ClockReadings& r, unsigned nLoopCycles, void (*ClockReadings::*pfnLoop)()) {
    const DWORD dwTenths = FrequencyTenths(r);
    if (dwTenths == 0) return 0;
    // Interruptions can only lengthen a pass, so the shortest one is nearest the loop's true cost.
    DWORD dwFastest = 0xFFFFFFFF;
    for (unsigned i = 0; i < kTries; ++i) {
        const DWORD dwStart = LowPart(r.pfnQueryCounter());
        (r.*pfnLoop)();
        // Unsigned subtraction stays right when the low 32 bits wrap once between the two
        // readings.
        const DWORD dwTicks = LowPart(r.pfnQueryCounter()) - dwStart;
        if (dwTicks < dwFastest) dwFastest = dwTicks;
    }
    const DWORD dwMicroseconds = Microseconds(dwFastest, dwTenths);
    // For family 6 the cost is 38 * 4000 = 152000 cycles; a fastest pass of 304 microseconds gives
    // 500.
    return dwMicroseconds == 0 ? 0 : nLoopCycles / dwMicroseconds;
}

int AverageClock(const ClockReadings& r) {
    WORD wType = 0, wFamily = 0, wModel = 0, wStepping = 0;
    char szVendor[17] = {0};
    DWORD dwFeatures = 0;
    r.pfnGetCpuIdentity(&wType, &wFamily, &wModel, &wStepping, szVendor, &dwFeatures);
    int nSum = 0;
    // The feature word starts at 0, so an identity query that leaves it unset leads to the loop
    // method.
    if (dwFeatures & kTimeStampBit) {
        for (unsigned i = 0; i < kTries; ++i) nSum += static_cast<int>(MeasureCpuClockTscWith(r));
    } else {
        // Families past the table's end take its last entry.
        const unsigned nFamily = wFamily < 12 ? wFamily : 11;
        for (unsigned i = 0; i < kTries; ++i)
            nSum += static_cast<int>(MeasureCpuClockLoopWith(r, kLoopCyclesByFamily[nFamily] * kMeasuringLoopSteps));
    }
    return nSum / static_cast<int>(kTries);
}

}  // namespace

unsigned MeasureCpuClockTscWith(const ClockReadings& r) {
    const DWORD dwTenths = FrequencyTenths(r);
    if (dwTenths == 0) return 0;
    DWORD dwTotalCycles = 0, dwTotalMicroseconds = 0;
    unsigned results[3] = {0, 0, 0};
    for (unsigned nTry = 1;; ++nTry) {
        results[2] = results[1];
        results[1] = results[0];
        DWORD dwStart = LowPart(r.pfnQueryCounter());
        DWORD dwEnd = dwStart;
        // The old priority is needed to undo the change, so when it cannot be read the thread is
        // left as it is.
        const int nPriority = r.pfnGetThreadPriority();
        const bool bRaised = nPriority != kThreadPriorityErrorReturn;
        if (bRaised) r.pfnSetThreadPriority(kThreadPriorityTimeCritical);
        DWORD dwFirst = 0, dwSecond = 0;
        // Spins at least 50 ticks and leaves dwFirst paired with the last counter reading. Both
        // loops read the counter first and the time stamp second, so the delay between the two
        // reads largely cancels out in the differences.
        while (dwEnd - dwStart < kAlignTicks) {
            dwEnd = LowPart(r.pfnQueryCounter());
            dwFirst = r.pfnReadTimeStamp();
        }
        // The measured stretch begins at the reading dwFirst belongs to; starting from a fresh one
        // would leave cycles uncounted.
        dwStart = dwEnd;
        while (dwEnd - dwStart < kMeasureTicks) {
            dwEnd = LowPart(r.pfnQueryCounter());
            dwSecond = r.pfnReadTimeStamp();
        }
        if (bRaised) r.pfnSetThreadPriority(nPriority);
        const DWORD dwCycles = dwSecond - dwFirst;
        const DWORD dwMicroseconds = Microseconds(dwEnd - dwStart, dwTenths);
        dwTotalCycles += dwCycles;
        dwTotalMicroseconds += dwMicroseconds;
        // A counter so fast that the stretch is under a microsecond gives no figure.
        results[0] = dwMicroseconds == 0 ? 0
                                         : dwCycles / dwMicroseconds + (dwCycles % dwMicroseconds > dwMicroseconds / 2 ? 1 : 0);
        // Before the third try the window still holds initial zeros, which must not take part in
        // the comparison.
        if (nTry < kMinTries) continue;
        if (nTry >= kMaxTries) break;
        // Comparing three times a result with the sum tests its distance from the mean without
        // dividing: at most 1 MHz is allowed. 500, 501, 501 gives -2, 1, 1 and stops; 500, 500,
        // 502 gives -2, -2, 4 and tries again.
        const long long nSum = static_cast<long long>(results[0]) + results[1] + results[2];
        bool bSteady = true;
        for (unsigned result : results) {
            const long long nDiff = 3LL * result - nSum;
            if (nDiff > 3 || nDiff < -3) bSteady = false;
        }
        if (bSteady) break;
    }
    // The figure comes from the totals of all tries, not just the last three.
    return dwTotalMicroseconds == 0 ? 0 : dwTotalCycles / dwTotalMicroseconds;
}

unsigned MeasureCpuClockLoopWith(const ClockReadings& readings, unsigned nLoopCycles) {
    return MeasureLoop(readings, nLoopCycles, &ClockReadings::pfnRunBitScanLoop);
}

unsigned MeasureCpuClockLoop2With(const ClockReadings& readings, unsigned nLoopCycles) {
    return MeasureLoop(readings, nLoopCycles, &ClockReadings::pfnRunNoOperationLoop);
}

int GetCpuClockRawWith(const ClockReadings& readings) { return AverageClock(readings); }

int GetCpuClockWith(const ClockReadings& readings) { return SnapCpuClock(AverageClock(readings)); }

unsigned MeasureCpuClockTsc(int) { return MeasureCpuClockTscWith(SystemClockReadings()); }

unsigned MeasureCpuClockLoop(unsigned nLoopCycles) {
    return MeasureCpuClockLoopWith(SystemClockReadings(), nLoopCycles);
}

unsigned MeasureCpuClockLoop2(unsigned nLoopCycles) {
    return MeasureCpuClockLoop2With(SystemClockReadings(), nLoopCycles);
}

int GetCpuClockRaw() { return GetCpuClockRawWith(SystemClockReadings()); }

int GetCpuClock() { return GetCpuClockWith(SystemClockReadings()); }
