// item_lookup.cpp - kind-coded child lookups and the query value readers over them.
#include "items/item_lookup.h"

#include <utility>

#include "fileinfo/text/hex_text.h"
#include "fileinfo/text/text_fields.h"
#include "module/debug_log.h"

namespace {

// Searches an item's direct children by kind code and turns their values into text or a number.
// The finders and readers for one fixed kind only supply its code to the shared routines. Reading
// is layered: the search by name finds the child, GetChildValueByKind cleans its value, and the
// quoted and DWORD readers parse that result. Finders return pointers to nodes still in the tree,
// so a pointer to a child that PruneChildren removes must not be used afterwards.
const int kFieldBufferSize = 1024;

// Bits outside the mask do not affect a match, so other flags may share the attribute word.
DWORD KindOf(const CInfoItem* pItem) { return pItem->m_dwAttributes & CInfoItem::kKindMask; }

}  // namespace

int PruneChildren(CInfoItem* pItem) {
    if (pItem == nullptr) return 0;
    int nKept = 0;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following child, so this child's own position is saved
        // first; removing it then leaves the walk intact.
        const POSITION posChild = pos;
        CInfoItem* pChild = pItem->m_children.GetNext(pos);
        if (KindOf(pChild) == kItemKind4) {
            ++nKept;
            continue;
        }
        // Unlinked before it is deleted, so the list never holds a pointer to a freed child.
        pItem->m_children.RemoveAt(posChild);
        pChild->Clear();
        delete pChild;
    }
    return nKept;
}

CInfoItem* GetChildAt(const CInfoItem* pItem, int nPosition) {
    if (pItem == nullptr) return nullptr;
    const POSITION pos = pItem->m_children.FindIndex(nPosition);
    return pos != nullptr ? pItem->m_children.GetAt(pos) : nullptr;
}

CInfoItem* FindChildByKind(const CInfoItem* pItem, int nPosition, DWORD dwKind) {
    if (pItem == nullptr) return nullptr;
    int nMatch = 0;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
        CInfoItem* pChild = pItem->m_children.GetNext(pos);
        // The counter advances only on a child of the right kind. With kinds 8, 4, 8 and nPosition
        // 1 for kind 8, the first child compares 0, the second is not counted, and the third
        // compares 1 and is returned.
        if (KindOf(pChild) == dwKind && nMatch++ == nPosition) return pChild;
    }
    return nullptr;
}

CInfoItem* FindKind4Child(const CInfoItem* pItem, int nPosition) { return FindChildByKind(pItem, nPosition, kItemKind4); }
CInfoItem* FindKind8Child(const CInfoItem* pItem, int nPosition) { return FindChildByKind(pItem, nPosition, kItemKind8); }
CInfoItem* FindKind16Child(const CInfoItem* pItem, int nPosition) { return FindChildByKind(pItem, nPosition, kItemKind16); }

CInfoItem* FindChildByKindAndName(const CInfoItem* pItem, CString strName, DWORD dwKind) {
    if (pItem == nullptr) return nullptr;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
        CInfoItem* pChild = pItem->m_children.GetNext(pos);
        // The first match ends the search, so a later child with the same kind and name is not
        // reachable by name.
        if (KindOf(pChild) == dwKind && pChild->m_strName == strName) return pChild;
    }
    return nullptr;
}

CInfoItem* FindKind4ChildByName(const CInfoItem* pItem, CString strName) {
    return FindChildByKindAndName(pItem, std::move(strName), kItemKind4);
}
CInfoItem* FindKind8ChildByName(const CInfoItem* pItem, CString strName) {
    return FindChildByKindAndName(pItem, std::move(strName), kItemKind8);
}
CInfoItem* FindKind16ChildByName(const CInfoItem* pItem, CString strName) {
    return FindChildByKindAndName(pItem, std::move(strName), kItemKind16);
}

CString GetChildValueByKind(const CInfoItem* pItem, CString strName, DWORD dwKind) {
    CString strValue;
    if (const CInfoItem* pChild = FindChildByKindAndName(pItem, std::move(strName), dwKind))
        strValue = pChild->m_strValue;
    const int nLength = strValue.GetLength();
    // A double quote is never the trailing byte of a double-byte character, so the last byte
    // is a character of its own when it is one.
    if (nLength > 0 && strValue[0] == '"' && strValue[nLength - 1] == '"') strValue = strValue.Mid(1, nLength - 2);
    // Trimming comes after the quote test, so blanks inside the quotes go too: "&nbsp;12 " in
    // quotes gives 12.
    strValue.Trim();
    return strValue;
}

CString GetKind4Value(const CInfoItem* pItem, CString strName) {
    return GetChildValueByKind(pItem, std::move(strName), kItemKind4);
}
CString GetKind8Value(const CInfoItem* pItem, CString strName) {
    return GetChildValueByKind(pItem, std::move(strName), kItemKind8);
}

CString GetKind16QuotedValue(const CInfoItem* pItem, CString strName) {
    const CString strValue = GetChildValueByKind(pItem, std::move(strName), kItemKind16);
    char szQuoted[kFieldBufferSize] = {0};
    if (GetQuotedString(strValue, 0, szQuoted, sizeof szQuoted) <= 0) return CString();
    return CString(szQuoted);
}

DWORD GetWmiQueryValueDword(const CInfoItem* pItem, CString strName) {
    WriteDebugLog("Get WMI Query Value DWORD");
    const CString strValue = GetKind8Value(pItem, std::move(strName));
    char szField[kFieldBufferSize] = {0};
    DWORD dwValue = 0;
    // The value arrives already trimmed, so field 0 starts at its first non-blank: 512 MB gives
    // 512. Without a field, dwValue keeps its 0.
    if (GetSepField(strValue, " ", 0, szField, sizeof szField) >= 1)
        dwValue = static_cast<DWORD>(DecimalTextToLong(szField));
    WriteDebugLog("Return");
    return dwValue;
}
