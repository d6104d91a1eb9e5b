// driver_info.h - driver files described as item subtrees, and the free routines that
// append a new item to a parent.
#pragma once

#include "fileinfo/driver_texts.h"
#include "items/info_item.h"

// The children are named by the display texts of driver_texts.h.

// The attribute bit of the item of a file that cannot be opened.
enum : DWORD { kDriverNotFoundFlag = 0x20 };

// Device-list mode; any other mode is the search mode.
enum : int { kDriverDeviceListMode = 1 };

// Appends to the parent one item per driver file of the comma-separated list (an item named
// by display text 2678 for an empty list).
void GetDriverInfo(CInfoItem* pParent, const char* pszList, int nMode);
// Appends the item of one file: its facts as children, or the not-found item.
void GetDriverInfoCore(CInfoItem* pParent, const char* pszPath);

// A new item with the name and value (loaded by number where numbers are given), appended to
// the parent's children when there is a parent; without one the caller owns it.
CInfoItem* AddInfoItem(CInfoItem* pParent, const char* pszName, const char* pszValue);
CInfoItem* AddInfoItemByIds(CInfoItem* pParent, UINT nNameId, UINT nValueId);
CInfoItem* AddInfoItemById(CInfoItem* pParent, UINT nNameId, const char* pszValue);
