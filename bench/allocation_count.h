// allocation_count.h - every allocation of the benchmark's process, counted while counting is
// on: the module's objects and strings all go through operator new. Counting asks the heap
// for each block's size (on every allocation and free), so timings are taken with it off.
#pragma once

// Allocations made while counting, and the bytes of those not yet freed (a block allocated
// while counting was off and freed while it is on is subtracted too: read differences over
// a stretch that counts throughout).
long AllocationCount();
long LiveBytes();

// Switches counting on or off (off at start) and returns the previous setting.
bool SetAllocationCounting(bool bCounting);

// Counting on for one scope.
class AllocationsCounted {
public:
    AllocationsCounted() : m_bPrevious(SetAllocationCounting(true)) {}
    ~AllocationsCounted() { SetAllocationCounting(m_bPrevious); }
    AllocationsCounted(const AllocationsCounted&) = delete;
    AllocationsCounted& operator=(const AllocationsCounted&) = delete;

private:
    bool m_bPrevious;
};
