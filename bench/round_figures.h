// round_figures.h - what the benchmarks keep of their timed rounds.
#pragma once

#include <algorithm>
#include <vector>

// The fastest round: the work is the same every round, so what a slower round adds is the
// machine's other load, which a shared machine brings in bursts longer than a round.
inline double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The middle of the rounds and their range, for a figure that the machine's state moves
// (such as where the scheduler puts a process and the wineserver it waits for).
struct Spread {
    double dMedian;
    double dMin;
    double dMax;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double dMedian = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Spread{dMedian, values.front(), values.back()};
}
