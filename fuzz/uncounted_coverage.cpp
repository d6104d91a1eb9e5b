// uncounted_coverage.cpp - the coverage counters saved and put back.
//
// Built without coverage instrumentation: in a file that has it, the compiler declares these
// bounds itself for its counters, and a second declaration of them loses the file's counters.
#include "fuzz/uncounted_coverage.h"

#include <algorithm>

// libFuzzer's inline 8-bit counters of every instrumented file, which the linker lays out
// between these two symbols; both are null in a build without them.
extern "C" __attribute__((weak)) std::uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((weak)) std::uint8_t __stop___sancov_cntrs[];

std::vector<std::uint8_t> CoverageCounters() {
    return std::vector<std::uint8_t>(__start___sancov_cntrs, __stop___sancov_cntrs);
}

UncountedCoverage::UncountedCoverage() : m_saved(CoverageCounters()) {}

UncountedCoverage::~UncountedCoverage() { std::copy(m_saved.begin(), m_saved.end(), __start___sancov_cntrs); }
