// driver_info.h - driver files described as item subtrees.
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
