// clock_readings_win32.cpp - the system's readings behind the clock measurements: the
// performance counter, the thread priority, the time-stamp counter and the loops.
#include "framework/win32.h"
#include "probes/cpu_clock.h"
#include "probes/cpu_instructions.h"
#include "probes/cpuid.h"

namespace {

// Gives the clock measurements their Windows readings as one table of function pointers, listed in
// the field order of ClockReadings. A frequency that is refused or zero counts as no counter, so
// callers have one failure to test. The priority pair acts on whichever thread calls it.
bool QuerySystemFrequency(std::uint64_t* pFrequency) {
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0) return false;
    *pFrequency = static_cast<std::uint64_t>(frequency.QuadPart);
    return true;
}

std::uint64_t QuerySystemCounter() {
    LARGE_INTEGER counter;
    // Zeroed first, so a failed query yields 0 and not an indeterminate value.
    counter.QuadPart = 0;
    QueryPerformanceCounter(&counter);
    return static_cast<std::uint64_t>(counter.QuadPart);
}

int GetSystemThreadPriority() { return GetThreadPriority(GetCurrentThread()); }

void SetSystemThreadPriority(int nPriority) { SetThreadPriority(GetCurrentThread(), nPriority); }

void RunBitScanPass() { RunBitScanLoop(static_cast<WORD>(kMeasuringLoopSteps)); }

void RunNoOperationPass() { RunNoOperationLoop(kMeasuringLoopSteps, kInnerLoopSteps); }

// The shared header spells these numbers out itself; a mismatch with the platform's must stop the
// build, since GetThreadPriority's result is passed on unchanged.
static_assert(THREAD_PRIORITY_TIME_CRITICAL == kThreadPriorityTimeCritical, "time-critical priority");
static_assert(THREAD_PRIORITY_ERROR_RETURN == kThreadPriorityErrorReturn, "priority error value");

}  // namespace

ClockReadings SystemClockReadings() {
    return ClockReadings{&QuerySystemFrequency,    &QuerySystemCounter, &ReadTimeStampLow, &GetSystemThreadPriority,
                         &SetSystemThreadPriority, &RunBitScanPass,     &RunNoOperationPass, &GetCpuIdentity};
}
