// info_item.h - CInfoItem: one node of an information tree (name, value, attributes, children).
//
// Field order is part of what a host that reads items in place relies on: the object header,
// the name, the value, the attribute word, the child list. An item owns its children.
#pragma once

#include "framework/collections.h"
#include "framework/object.h"
#include "framework/string.h"
#include "framework/types.h"

class CArchive;

class CInfoItem final : public CObject {
    DECLARE_DESTRUCTION(CInfoItem)

public:
    // Bits 8-15 of the attribute word hold a kind code, bits 24-31 an order key.
    enum : DWORD { kKindMask = 0xFF00, kOrderKeyShift = 24 };

    CInfoItem();
    // Clears the subtree (with its debugger trace) and frees it. A host deletes an item
    // through its destructor slot (AfxDeleteObject); deleting a CInfoItem* does the same.
    ~CInfoItem();

    // Writes the item and its subtree; a loading archive is left alone. A file error raised
    // while this item writes ends this item's writing only.
    void Serialize(CArchive& ar) override;

    // Appends the child at the tail and owns it from then on; when the list cannot take it (out
    // of memory) the child is deleted and the failure goes on. Returns the child.
    CInfoItem* AdoptChild(CInfoItem* pChild);

    // Each creates a child with attribute word 0, appends it at the tail and returns it.
    CInfoItem* AddChild(CString strName, CString strValue);
    CInfoItem* AddChild(UINT nNameId, UINT nValueId);
    CInfoItem* AddChild(UINT nNameId, CString strValue);
    CInfoItem* AddChildWithDefault(CString strName, CString strValue, CString strDefault);
    CInfoItem* AddChildWithDefault(UINT nNameId, UINT nValueId, CString strDefault);
    CInfoItem* AddChildWithDefault(UINT nNameId, CString strValue, CString strDefault);

    void SetName(const char* pszName) { m_strName = pszName; }
    void SetValue(const char* pszValue) { m_strValue = pszValue; }
    void SetNameValue(const char* pszName, const char* pszValue);
    // Set the name or value to a display text (cut to 1023 bytes; empty when missing).
    BOOL LoadName(UINT nId);
    BOOL LoadValue(UINT nId);

    // Direct children only. Names are compared byte for byte.
    CInfoItem* FindChild(const char* pszName) const;
    BOOL HasEqualChild(const CInfoItem* pOther) const;

    // Stable reorderings of the direct children. A case flag of 0 compares names in upper case.
    void SortByName(int nCaseSensitive);
    void SortByNameDescending(int nCaseSensitive);
    void SortByOrder();
    void ReverseChildren();

    // Deletes every descendant, tracing each removal on the debugger output, and empties the
    // name and the value. The attribute word stays.
    void Clear();

    CString m_strName;
    CString m_strValue;
    DWORD m_dwAttributes;
    CTypedPtrList<CObList, CInfoItem*> m_children;

private:
    enum SortKey { kByNameAscending, kByNameDescending, kByOrderKey };
    void SortChildren(SortKey key, bool bUpperCase);
};
