// clock_readings_native.cpp - builds outside Windows present a machine without a performance
// counter, so every measurement on the system's readings gives 0.
#include "probes/cpu_clock.h"
#include "probes/cpu_instructions.h"
#include "probes/cpuid.h"

namespace {

bool NoFrequency(std::uint64_t*) { return false; }

std::uint64_t NoCounter() { return 0; }

int NormalPriority() { return 0; }

void IgnorePriority(int) {}

void RunBitScanPass() { RunBitScanLoop(static_cast<WORD>(kMeasuringLoopSteps)); }

void RunNoOperationPass() { RunNoOperationLoop(kMeasuringLoopSteps, kInnerLoopSteps); }

}  // namespace

ClockReadings SystemClockReadings() {
    return ClockReadings{&NoFrequency,    &NoCounter,      &ReadTimeStampLow,   &NormalPriority,
                         &IgnorePriority, &RunBitScanPass, &RunNoOperationPass, &GetCpuIdentity};
}
