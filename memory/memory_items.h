// memory_items.h - what the memory readers share: display texts cut as a 256-byte buffer
// cuts them, and appending a named child with its value and attribute word.
#pragma once

#include "framework/string.h"
#include "framework/types.h"
#include "items/info_item.h"

// The physical-memory items that the host shows in its detail view carry this flag.
const DWORD kDetailAttribute = 0x20;

// Display text nId as a 256-byte buffer holds it (empty when missing).
CString MemoryText(UINT nId);
// The same text without a copy: the kept text itself when it fits the buffers whole (each
// text of the table does), else the cut text, held in *pCut. Valid until the next lookup of
// a display text (see FindDisplayText); empty for a number the table lacks.
const char* MemoryTextView(UINT nId, CString* pCut);
// "%s %d" of display text nId and nNumber, as slot and controller items are named.
CString NumberedName(UINT nId, int nNumber);
// A null text as an empty one.
inline const char* TextOrEmpty(const char* psz) { return psz != nullptr ? psz : ""; }

// The value "不明" (display text 2608).
CString UnknownText();

// Appends a child named by display text nNameId with the value and attribute word given.
// The value is moved into the child, not copied.
CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, CString strValue, DWORD dwAttributes = 0);
// The same with a value that is a plain text (null: empty).
CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, const char* pszValue, DWORD dwAttributes = 0);

// Appends one child per set bit of wBits, lowest bit first, named by entry i of the 16-name
// list for bit i (value empty, attribute word 0).
CInfoItem* AddBitNameChildren(CInfoItem* pParent, WORD wBits, const char* pszNames, const char* pszNamesEnd);
