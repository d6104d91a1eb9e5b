// cpu_clock.h - measuring the processor clock in MHz over the performance counter, and
// snapping it to the figure such processors are sold under.
#pragma once

#include <cstdint>

#include "framework/types.h"

// Cycles one step of the measuring loop takes, by processor family 0 to 11.
extern const unsigned kLoopCyclesByFamily[12];
// Steps of each measuring loop, and inner steps of MeasureCpuClockLoop2's body.
enum : unsigned { kMeasuringLoopSteps = 4000, kInnerLoopSteps = 44 };

// Thread priorities as the platform numbers them.
enum : int { kThreadPriorityTimeCritical = 15, kThreadPriorityErrorReturn = 0x7FFFFFFF };

// The raw readings the measurements rest on. Tests present their own to script counters no
// machine here produces (no performance counter, a given clock); the routines without
// readings pass the system's.
struct ClockReadings {
    // The performance counter's frequency; false when there is no performance counter.
    bool (*pfnQueryFrequency)(std::uint64_t* pFrequency);
    std::uint64_t (*pfnQueryCounter)();
    // The low 32 bits of the time-stamp counter.
    DWORD (*pfnReadTimeStamp)();
    // The current thread's priority, kThreadPriorityErrorReturn when it cannot be read.
    int (*pfnGetThreadPriority)();
    void (*pfnSetThreadPriority)(int nPriority);
    // One pass of kMeasuringLoopSteps steps of each measuring loop.
    void (*pfnRunBitScanLoop)();
    void (*pfnRunNoOperationLoop)();
    // GetCpuIdentity, for the family and the feature word.
    int (*pfnGetCpuIdentity)(WORD*, WORD*, WORD*, WORD*, char*, DWORD*);
};

ClockReadings SystemClockReadings();

// The average of ten measurements, snapped; 0 without a performance counter.
int GetCpuClock();
// The average of ten measurements.
int GetCpuClockRaw();
// One time-stamp-counter measurement of 3 to 20 tries; the argument is not read.
unsigned MeasureCpuClockTsc(int nUnused);
// One loop measurement: the loop's total cycle cost over the fastest of ten passes.
unsigned MeasureCpuClockLoop(unsigned nLoopCycles);
// The same with the no-operation loop body.
unsigned MeasureCpuClockLoop2(unsigned nLoopCycles);
// The four measurements on the given readings.
int GetCpuClockWith(const ClockReadings& readings);
int GetCpuClockRawWith(const ClockReadings& readings);
unsigned MeasureCpuClockTscWith(const ClockReadings& readings);
unsigned MeasureCpuClockLoopWith(const ClockReadings& readings, unsigned nLoopCycles);
unsigned MeasureCpuClockLoop2With(const ClockReadings& readings, unsigned nLoopCycles);
// The figure processors near nMhz are sold under (open ranges up to 2009, then the
// remainder of each hundred rounded to 0, 33, 67 or 100), or nMhz itself.
int SnapCpuClock(int nMhz);
