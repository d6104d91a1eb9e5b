// item_lookup.h - the direct children of an item by kind code, position and name, and their
// values read as clean text or as a number.
//
// The kind is the attribute word under CInfoItem::kKindMask: 0x400, 0x800 or 0x1000. Only
// direct children are examined, from the head; names compare byte for byte. A null item has
// no children.
#pragma once

#include "framework/string.h"
#include "framework/types.h"
#include "items/info_item.h"

enum : DWORD {
    kItemKind4 = 0x400,
    kItemKind8 = 0x800,
    kItemKind16 = 0x1000,
};

// Keeps the children of kind 4, clears and deletes every other; returns how many stayed.
int PruneChildren(CInfoItem* pItem);

// The child at nPosition from the head; null below 0 or past the last child.
CInfoItem* GetChildAt(const CInfoItem* pItem, int nPosition);

// Match nPosition (from 0) among the children of the kind.
CInfoItem* FindChildByKind(const CInfoItem* pItem, int nPosition, DWORD dwKind);
CInfoItem* FindKind4Child(const CInfoItem* pItem, int nPosition);
CInfoItem* FindKind8Child(const CInfoItem* pItem, int nPosition);
CInfoItem* FindKind16Child(const CInfoItem* pItem, int nPosition);

// The first child of the kind with exactly that name.
CInfoItem* FindChildByKindAndName(const CInfoItem* pItem, CString strName, DWORD dwKind);
CInfoItem* FindKind4ChildByName(const CInfoItem* pItem, CString strName);
CInfoItem* FindKind8ChildByName(const CInfoItem* pItem, CString strName);
CInfoItem* FindKind16ChildByName(const CInfoItem* pItem, CString strName);

// The value of that child (empty when there is none), without one pair of enclosing double
// quotes and then trimmed of white space: quotes with blanks outside them stay.
CString GetChildValueByKind(const CInfoItem* pItem, CString strName, DWORD dwKind);
CString GetKind4Value(const CInfoItem* pItem, CString strName);
CString GetKind8Value(const CInfoItem* pItem, CString strName);
// The first text between double quotes in the kind-16 value; empty when there is none.
CString GetKind16QuotedValue(const CInfoItem* pItem, CString strName);

// The first blank-separated field of the kind-8 value as a decimal number (wrapping in 32
// bits, so 4294967295 gives all bits set); 0 when there is none. Writes the debug log lines
// "Get WMI Query Value DWORD" and "Return".
DWORD GetWmiQueryValueDword(const CInfoItem* pItem, CString strName);
