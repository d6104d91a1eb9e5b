// allocation_count.h - every allocation of the benchmark's process, counted: the module's
// objects and strings all go through operator new.
#pragma once

// Allocations made so far, and the bytes of those not yet freed.
long AllocationCount();
long LiveBytes();
