// allocation_failure_test.cpp - the exports when the heap refuses: no exception reaches the
// host, and the module's state stays one it can carry on from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "module/host_sdk.h"
#include "module/dll/module_state.h"

namespace {
// While positive, counts allocations down; the allocation that brings it to 0 fails.
int g_nAllocationsBeforeFailure = 0;
// Blocks freed through operator delete so far.
int g_nFrees = 0;
}  // namespace

void* operator new(size_t nSize) {
    if (g_nAllocationsBeforeFailure > 0 && --g_nAllocationsBeforeFailure == 0) throw std::bad_alloc();
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept {
    if (p != nullptr) ++g_nFrees;
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    if (p != nullptr) ++g_nFrees;
    std::free(p);
}

TEST(AllocationFailure, StartLeavesNoRootAndStopCopes) {
    SetCTEntryPoint(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    g_nAllocationsBeforeFailure = 1;
    EXPECT_NO_THROW(StartDLL());
    g_nAllocationsBeforeFailure = 0;
    EXPECT_EQ(g_pRootItem, nullptr);
    EXPECT_NO_THROW(StopDLL());
    EXPECT_EQ(g_pRootItem, nullptr);
}

TEST(AllocationFailure, RequestFailingAtEachStepStillReturns) {
    SetCTEntryPoint(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    StartDLL();
    for (int nStep = 1; nStep <= 40; ++nStep) {
        g_nAllocationsBeforeFailure = nStep;
        CInfoItem* pRoot = nullptr;
        EXPECT_NO_THROW(pRoot = GetMemoryInfo()) << "step " << nStep;
        g_nAllocationsBeforeFailure = 0;
        EXPECT_EQ(pRoot, g_pRootItem) << "step " << nStep << ": the module holds what it returned";
    }
    ASSERT_NE(GetMemoryInfo(), nullptr);
    EXPECT_NO_THROW(StopDLL());
    EXPECT_EQ(g_pRootItem, nullptr);
}

TEST(AllocationFailure, AdoptChildDeletesTheChildItsListCannotTake) {
    CInfoItem parent;
    CInfoItem* pChild = new CInfoItem;
    // The first child needs the list's first block of nodes: that allocation fails.
    const int nFreesBefore = g_nFrees;
    g_nAllocationsBeforeFailure = 1;
    EXPECT_THROW(parent.AdoptChild(pChild), std::bad_alloc);
    g_nAllocationsBeforeFailure = 0;
    EXPECT_EQ(g_nFrees - nFreesBefore, 1) << "the child, and nothing else, was freed";
    EXPECT_EQ(parent.m_children.GetCount(), 0);
    pChild = new CInfoItem;
    EXPECT_EQ(parent.AdoptChild(pChild), pChild);
    EXPECT_EQ(parent.m_children.GetHead(), pChild);
}
