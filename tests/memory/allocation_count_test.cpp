// allocation_count_test.cpp - requests free what the one before built: the number of live
// allocations comes back to where it was, over one request and over thousands.
#include <cstdlib>
#include <new>

#include "module/host_sdk.h"
#include "module/dll/module_state.h"
#include "tests/memory/core_library_loaded.h"
#include "tests/memory/memory_test_support.h"

namespace {
// Allocations made through operator new and not yet deleted, in this whole executable.
long g_nLiveAllocations = 0;

// The count rises only when malloc succeeds, so a failed request leaves it unchanged. A size of 0
// asks for one byte, because operator new has to return a non-null pointer and null here must mean
// failure alone.
void* Allocate(size_t nSize) {
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p != nullptr) ++g_nLiveAllocations;
    return p;
}

// Deleting null is legal and was never counted, so it returns before the count is lowered.
void Release(void* p) {
    if (p == nullptr) return;
    --g_nLiveAllocations;
    std::free(p);
}
}  // namespace

// The forms below all go through the same two helpers, so a block is counted once and malloc is
// paired with free whichever form of new and delete the code uses.
void* operator new(size_t nSize) {
    void* p = Allocate(nSize);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t nSize) {
    void* p = Allocate(nSize);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(size_t nSize, const std::nothrow_t&) noexcept { return Allocate(nSize); }
void* operator new[](size_t nSize, const std::nothrow_t&) noexcept { return Allocate(nSize); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size is not needed, as free finds the block's extent itself.
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

// Two arrays and three devices: one installed, one empty socket, one of video memory.
std::vector<std::uint8_t> SmallTable() {
    SmbiosStructure installed = MemoryDevice(0x1100, 0x1000);
    installed.Word(0x0C, 256).Word(0x13, 0x0080).String(0x10, "DIMM0").String(0x17, "Maker");
    // No size is set here, which is what makes this socket the empty one.
    SmbiosStructure empty = MemoryDevice(0x1101, 0x1000);
    empty.String(0x10, "DIMM1");
    SmbiosStructure video = MemoryDevice(0x1102, 0x2000);
    video.Word(0x0C, 32);
    return SmbiosBuilder()
        .Add(MemoryArray(0x1000, 3))
        .Add(MemoryArray(0x2000, 4))
        .Add(installed)
        .Add(empty)
        .Add(video)
        .End()
        .Bytes();
}

TEST(AllocationCountTest, EachRequestFreesTheTreeBeforeIt) {
    ServedTable served(SmallTable(), 2, 3);
    CoreLibraryLoaded core;
    // Read after the table and the core object exist, so what they allocated belongs to the
    // baseline and cannot look like a leak.
    const long nBefore = g_nLiveAllocations;
    StartDLL();
    CInfoItem* pFirst = GetMemoryInfo();
    const long nOneTree = g_nLiveAllocations;
    // This guards the equalities below: if the counter missed the tree's allocations, they would
    // hold without proving anything.
    EXPECT_GT(nOneTree, nBefore + 20) << "the tree's items and their lists are counted";
    ASSERT_EQ(ChildAt(pFirst, 0)->m_children.GetCount(), 3) << "the total and two slots";

    // From here on pFirst points to a freed tree and must not be used.
    CInfoItem* pSecond = GetMemoryInfo();
    EXPECT_EQ(pSecond, g_pRootItem);
    EXPECT_EQ(g_nLiveAllocations, nOneTree) << "the second request freed the whole first tree";
    // A single allocation left behind by each request would show here as a difference of 2000.
    for (int i = 0; i < 2000; ++i) GetMemoryInfo();
    EXPECT_EQ(g_nLiveAllocations, nOneTree) << "after 2000 more requests";

    StopDLL();
    EXPECT_EQ(g_pRootItem, nullptr);
    EXPECT_EQ(g_nLiveAllocations, nBefore) << "stopping frees the last tree";
}

}  // namespace
