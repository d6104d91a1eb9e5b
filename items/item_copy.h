// item_copy.h - deep copy of an item tree without its empty single-child wrappers.
#pragma once

#include "items/info_item.h"

// A new tree owned by the caller. An item with an empty name, an empty value and exactly one
// child is replaced by the copy of that child, at every level; any other item is copied with
// its name and value (each cut to 1023 bytes), its attribute word and its children in order.
// Null for a null item.
CInfoItem* CopyInfoTree(const CInfoItem* pItem);
