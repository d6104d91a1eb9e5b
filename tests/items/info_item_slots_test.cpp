// info_item_slots_test.cpp - an item's table of virtual operations as a host calls it by
// slot: (1) run-time class query, (2) destructor with a free flag, (3) Serialize.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/win32.h"
#include "items/info_item.h"
#include "tests/support/test_support.h"

namespace {

// The slots' calling convention: the object in ECX, arguments on the stack, callee cleans.
typedef const CRuntimeClass*(__attribute__((thiscall)) * PFN_GETRUNTIMECLASS)(const void* pThis);
typedef void*(__attribute__((thiscall)) * PFN_DESTROY)(void* pThis, unsigned int nFlags);
typedef void(__attribute__((thiscall)) * PFN_SERIALIZE)(void* pThis, CArchive* pArchive);

void* Slot(const CObject* pObject, int nSlot) { return (*reinterpret_cast<void* const* const*>(pObject))[nSlot - 1]; }

}  // namespace

TEST(InfoItemSlots, RunTimeClassAndSerializeBySlot) {
    CInfoItem item;
    item.SetName("abc");
    item.m_dwAttributes = 0x20;
    EXPECT_EQ(reinterpret_cast<PFN_GETRUNTIMECLASS>(Slot(&item, 1))(&item), RUNTIME_CLASS(CObject));

    CMemFile file;
    CArchive ar(&file, CArchive::store);
    reinterpret_cast<PFN_SERIALIZE>(Slot(&item, 3))(&item, &ar);
    ar.Close();
    EXPECT_EQ(file.GetData(), (std::vector<BYTE>{0x03, 'a', 'b', 'c', 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(InfoItemSlots, DestructorSlotClearsAndFreesOnlyWhenAsked) {
    DebugOutputCapture capture;
    // Without the free flag the memory stays the caller's: here, a buffer on the stack.
    alignas(CInfoItem) unsigned char storage[sizeof(CInfoItem)];
    CInfoItem* pInPlace = new (storage) CInfoItem;
    pInPlace->SetName("p");
    pInPlace->AddChild("c", "");
    EXPECT_EQ(reinterpret_cast<PFN_DESTROY>(Slot(pInPlace, 2))(pInPlace, 0), storage);

    CInfoItem* pItem = new CInfoItem;
    pItem->SetName("h");
    pItem->AddChild("c", "");
    reinterpret_cast<PFN_DESTROY>(Slot(pItem, 2))(pItem, 1);

    std::string text;
    for (int i = 0; i < 200 && text.size() < 14; ++i) {
        Sleep(10);
        text = capture.Text();
    }
    EXPECT_EQ(text, "p  ><p\nh  ><h\n") << "each destructor cleared its item's children";
}
