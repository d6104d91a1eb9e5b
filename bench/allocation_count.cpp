// allocation_count.cpp - operator new and delete of the benchmark: the plain heap, or, while
// counting, the heap with a count and the live bytes (the heap's own block size, as the
// module's allocations really hold it).
#include "bench/allocation_count.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
bool g_bCounting = false;
long g_nAllocations = 0;
long g_nLiveBytes = 0;

void* Allocate(std::size_t nSize) {
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr) throw std::bad_alloc();
    if (g_bCounting) {
        ++g_nAllocations;
        g_nLiveBytes += static_cast<long>(_msize(p));
    }
    return p;
}

void Release(void* p) {
    if (p == nullptr) return;
    if (g_bCounting) g_nLiveBytes -= static_cast<long>(_msize(p));
    std::free(p);
}
}  // namespace

long AllocationCount() { return g_nAllocations; }
long LiveBytes() { return g_nLiveBytes; }

bool SetAllocationCounting(bool bCounting) {
    const bool bPrevious = g_bCounting;
    g_bCounting = bCounting;
    return bPrevious;
}

void* operator new(std::size_t nSize) { return Allocate(nSize); }
void* operator new[](std::size_t nSize) { return Allocate(nSize); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
