// uncounted_coverage_test.cpp - work under an UncountedCoverage leaves the fuzzer's coverage
// counters as they were. Built with the fuzz build's coverage, as the targets are.
#include "fuzz/uncounted_coverage.h"

#include <gtest/gtest.h>

namespace {

// Instrumented like the code the targets drive: its loop moves the counters.
__attribute__((noinline)) int CollatzSteps(int n) {
    int nSteps = 0;
    for (; n != 1; ++nSteps) n = n % 2 != 0 ? 3 * n + 1 : n / 2;
    return nSteps;
}

struct Snapshots {
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> during;
    std::vector<std::uint8_t> after;
    int nSteps = 0;
};

// Without coverage of its own, so that only what runs inside the scope could move the
// counters between the first snapshot and the last.
__attribute__((no_sanitize("coverage"))) Snapshots RunUncounted() {
    Snapshots snapshots;
    snapshots.before = CoverageCounters();
    {
        const UncountedCoverage uncounted;
        snapshots.nSteps = CollatzSteps(27);
        snapshots.during = CoverageCounters();
    }
    snapshots.after = CoverageCounters();
    return snapshots;
}

}  // namespace

TEST(UncountedCoverageTest, PutsTheCountersBackAsTheyWere) {
    const Snapshots snapshots = RunUncounted();
    ASSERT_FALSE(snapshots.before.empty()) << "the build has coverage counters";
    EXPECT_EQ(snapshots.nSteps, 111);
    EXPECT_NE(snapshots.during, snapshots.before) << "the work moved them";
    EXPECT_EQ(snapshots.after, snapshots.before);
}
