// item_builders.h - the free routines that append a new item to a parent.
#pragma once

#include "items/info_item.h"

// A new item with the name and value (loaded by number where numbers are given), appended to
// the parent's children when there is a parent; without one the caller owns it.
CInfoItem* AddInfoItem(CInfoItem* pParent, const char* pszName, const char* pszValue);
CInfoItem* AddInfoItemByIds(CInfoItem* pParent, UINT nNameId, UINT nValueId);
CInfoItem* AddInfoItemById(CInfoItem* pParent, UINT nNameId, const char* pszValue);
