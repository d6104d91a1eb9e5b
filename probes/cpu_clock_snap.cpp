// cpu_clock_snap.cpp - snapping a measured clock to the figure processors are sold under.
#include "probes/cpu_clock.h"

namespace {

// Replaces a measured clock with a nearby nominal one, taking the first rule that fits: the table
// for low clocks, bands around the hundreds from 600 to 1900, a band at 2000, then rounding of the
// remainder. A clock that fits none comes back unchanged.
struct SnapRange {
    int nLow;  // both bounds excluded
    int nHigh;
    int nResult;
};

// Ranges may share a bound, which then belongs to neither: 63 stays 63.
const SnapRange kSnapRanges[] = {
    {23, 27, 25},    {31, 35, 33},    {47, 53, 50},    {57, 63, 60},    {63, 69, 66},    {72, 78, 75},
    {86, 94, 90},    {96, 104, 100},  {116, 124, 120}, {129, 137, 133}, {146, 154, 150}, {162, 170, 166},
    {176, 184, 180}, {196, 204, 200}, {229, 237, 233}, {262, 270, 266}, {296, 304, 300}, {329, 337, 333},
    {343, 357, 350}, {360, 372, 366}, {380, 420, 400}, {420, 440, 433}, {440, 450, 450}, {460, 470, 466},
    {490, 510, 500}, {525, 540, 533}, {540, 560, 550}, {560, 570, 566},
};

bool Within(int x, int nLow, int nHigh) { return x > nLow && x < nHigh; }

}  // namespace

int SnapCpuClock(int x) {
    for (const SnapRange& range : kSnapRanges)
        if (Within(x, range.nLow, range.nHigh)) return range.nResult;
    // For h = 700, 691 to 709 give 700, 726 to 739 give 733, 741 to 759 give 750 and 761 to 769
    // give 767.
    for (int h = 600; h <= 1900; h += 100) {
        if (Within(x, h - 10, h + 10)) return h;
        if (Within(x, h + 25, h + 40)) return h + 33;
        if (Within(x, h + 40, h + 60)) return h + 50;
        if (Within(x, h + 60, h + 70)) return h + 67;
    }
    if (Within(x, 1990, 2010)) return 2000;
    if (x <= 2009) return x;
    const int q = x / 100;
    int r = x % 100;
    if (r < 10) {
        r = 0;
    } else if (r >= 26 && r <= 39) {
        r = 33;
    } else if (r >= 61 && r <= 69) {
        r = 67;
    } else if (r > 90) {
        // Carries into the next hundred: 2395 becomes 2300 + 100 = 2400.
        r = 100;
    }
    return 100 * q + r;
}
