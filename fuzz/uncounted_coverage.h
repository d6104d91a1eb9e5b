// uncounted_coverage.h - running part of a fuzz target without the fuzzer counting it.
#pragma once

#include <cstdint>
#include <vector>

// While one lives, what the target runs leaves the coverage counters as it found them: for a
// reference result that the target works out for its own check, which is not a path under
// test, and which it may take from a cache instead (an input then reaches the same coverage
// whether its reference was worked out or not). Defined in a file built without coverage,
// the one place that names the counters' bounds.
// The coverage counters as they stand (empty in a build without them).
std::vector<std::uint8_t> CoverageCounters();

class UncountedCoverage {
public:
    UncountedCoverage();
    ~UncountedCoverage();
    UncountedCoverage(const UncountedCoverage&) = delete;
    UncountedCoverage& operator=(const UncountedCoverage&) = delete;

private:
    std::vector<std::uint8_t> m_saved;
};
