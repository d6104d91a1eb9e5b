// info_item.cpp - building, searching, reordering, clearing and archiving information items.
#include "items/info_item.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/archive.h"
#include "framework/debug_output.h"
#include "module/display_text.h"

namespace {

// Builds and reworks a tree of items that own their children. The AddChild overloads turn display
// text ids into strings and end in the one taking two strings, which hands the new item to
// AdoptChild. Sorting and reversing only move pointers between the existing list nodes, so no item
// is copied or freed. Clear takes the subtree down depth first, and Serialize writes each item
// ahead of its children.
const int kChildBlockSize = 10;
// Names and values from display texts are cut to 1023 bytes.
const int kLoadBufferSize = 1024;

CString DisplayText(UINT nId) { return LoadDisplayString(nId, kLoadBufferSize); }

}  // namespace

CInfoItem::CInfoItem() : m_dwAttributes(0), m_children(kChildBlockSize) {}

CInfoItem::~CInfoItem() { Clear(); }

CInfoItem* CInfoItem::AdoptChild(CInfoItem* pChild) {
    try {
        m_children.AddTail(pChild);
    } catch (...) {
        delete pChild;
        throw;
    }
    return pChild;
}

CInfoItem* CInfoItem::AddChild(CString strName, CString strValue) {
    std::unique_ptr<CInfoItem> pChild(new CInfoItem);
    pChild->m_strName = std::move(strName);
    pChild->m_strValue = std::move(strValue);
    // Ownership is given up before the append, because AdoptChild deletes the child itself when
    // the append throws; a unique_ptr still holding it would delete it a second time.
    return AdoptChild(pChild.release());
}

CInfoItem* CInfoItem::AddChild(UINT nNameId, UINT nValueId) { return AddChild(DisplayText(nNameId), DisplayText(nValueId)); }

CInfoItem* CInfoItem::AddChild(UINT nNameId, CString strValue) {
    return AddChild(DisplayText(nNameId), std::move(strValue));
}

CInfoItem* CInfoItem::AddChildWithDefault(CString strName, CString strValue, CString strDefault) {
    // Only an empty value gives way to the default. The overload taking a value id ends here too,
    // so a display text that loads as empty also yields the default.
    return AddChild(std::move(strName), strValue.IsEmpty() ? strDefault : strValue);
}

CInfoItem* CInfoItem::AddChildWithDefault(UINT nNameId, UINT nValueId, CString strDefault) {
    return AddChildWithDefault(DisplayText(nNameId), DisplayText(nValueId), std::move(strDefault));
}

CInfoItem* CInfoItem::AddChildWithDefault(UINT nNameId, CString strValue, CString strDefault) {
    return AddChildWithDefault(DisplayText(nNameId), std::move(strValue), std::move(strDefault));
}

void CInfoItem::SetNameValue(const char* pszName, const char* pszValue) {
    SetName(pszName);
    SetValue(pszValue);
}

BOOL CInfoItem::LoadName(UINT nId) {
    m_strName = DisplayText(nId);
    return TRUE;
}

BOOL CInfoItem::LoadValue(UINT nId) {
    m_strValue = DisplayText(nId);
    return TRUE;
}

CInfoItem* CInfoItem::FindChild(const char* pszName) const {
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        CInfoItem* pChild = m_children.GetNext(pos);
        if (pChild->m_strName == pszName) return pChild;
    }
    return nullptr;
}

BOOL CInfoItem::HasEqualChild(const CInfoItem* pOther) const {
    if (pOther == nullptr) return FALSE;
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        const CInfoItem* pChild = m_children.GetNext(pos);
        // Grandchildren are compared by count alone: two items with the same name and value and
        // two children each are equal, whatever those children hold.
        if (pChild->m_strName == pOther->m_strName && pChild->m_strValue == pOther->m_strValue &&
            pChild->m_children.GetCount() == pOther->m_children.GetCount())
            return TRUE;
    }
    return FALSE;
}

void CInfoItem::SortByName(int nCaseSensitive) { SortChildren(kByNameAscending, nCaseSensitive == 0); }

void CInfoItem::SortByNameDescending(int nCaseSensitive) { SortChildren(kByNameDescending, nCaseSensitive == 0); }

void CInfoItem::SortByOrder() { SortChildren(kByOrderKey, false); }

// Inserting each child before the first one it must precede, as a list insertion sort does,
// keeps equal children in their order: that is exactly a stable sort, done here in
// O(n log n) on a copy of the pointers with the compared keys computed once.
void CInfoItem::SortChildren(SortKey key, bool bUpperCase) {
    struct Entry {
        CInfoItem* pItem;
        CString strKey;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(m_children.GetCount()));
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        CInfoItem* pChild = m_children.GetNext(pos);
        // The order sort reads the attribute word instead, so its entries carry an empty key and
        // no name is copied.
        Entry entry{pChild, key == kByOrderKey ? CString() : pChild->m_strName};
        // Only the copied key changes, the item keeps its name. "Dimm" and "DIMM" then compare
        // equal and stay in list order.
        if (bUpperCase) entry.strKey.MakeUpper();
        entries.push_back(std::move(entry));
    }
    // An attribute word of 0x05000200 gives order key 5, so the kind code has no say. The word is
    // unsigned, so keys from 0x80 up sort last, not as negatives.
    const auto orderKey = [](const CInfoItem* p) { return p->m_dwAttributes >> kOrderKeyShift; };
    switch (key) {
        case kByNameAscending:
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return CompareBytes(a.strKey, b.strKey) < 0; });
            break;
        case kByNameDescending:
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return CompareBytes(a.strKey, b.strKey) > 0; });
            break;
        case kByOrderKey:
            std::stable_sort(entries.begin(), entries.end(),
                             [&](const Entry& a, const Entry& b) { return orderKey(a.pItem) < orderKey(b.pItem); });
            break;
    }
    // There is one entry per node, so a single walk in step refills the whole list. A POSITION
    // taken before the sort stays on its node but may now lead to another item.
    POSITION pos = m_children.GetHeadPosition();
    for (const Entry& entry : entries) {
        m_children.SetAt(pos, entry.pItem);
        m_children.GetNext(pos);
    }
}

void CInfoItem::ReverseChildren() {
    POSITION pHead = m_children.GetHeadPosition();
    POSITION pTail = m_children.GetTailPosition();
    // Half the count, rounded down: five children take two swaps and the middle one stays, while
    // none or one take no swap.
    for (int i = m_children.GetCount() / 2; i > 0; --i) {
        CObject* pFirst = m_children.CObList::GetAt(pHead);
        m_children.SetAt(pHead, m_children.CObList::GetAt(pTail));
        m_children.SetAt(pTail, pFirst);
        m_children.GetNext(pHead);
        m_children.GetPrev(pTail);
    }
}

void CInfoItem::Clear() {
    while (!m_children.IsEmpty()) {
        CInfoItem* pChild = m_children.RemoveHead();
        // The trace names the parent, not the child being removed. An item "A" with value "1" and
        // one childless child prints "A  1><A"; a deeper subtree prints its own trace between the
        // two brackets.
        AfxOutputDebugString(m_strName);
        AfxOutputDebugString("  ");
        AfxOutputDebugString(m_strValue);
        AfxOutputDebugString(">");
        // The destructor calls Clear again, but by then the child's list is empty, so nothing is
        // traced twice.
        pChild->Clear();
        delete pChild;
        AfxOutputDebugString("<");
        AfxOutputDebugString(m_strName);
        AfxOutputDebugString("\n");
    }
    // Emptied after the loop because every trace line above still needs both texts.
    m_strName.Empty();
    m_strValue.Empty();
}

void CInfoItem::Serialize(CArchive& ar) {
    if (ar.IsLoading()) return;
    try {
        ar << m_strName;
        ar << m_strValue;
        ar << m_dwAttributes;
        // The child count goes out ahead of the children, which carry no end mark of their own.
        ar << static_cast<LONG>(m_children.GetCount());
        for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) m_children.GetNext(pos)->Serialize(ar);
    } catch (CFileException* e) {
        // The exception arrives by pointer, so the handler has to free it. Exceptions of other
        // types go on to the caller.
        e->Delete();
    }
}
