// driver_info.h - driver files described as item subtrees, and the free routines that
// append a new item to a parent.
#pragma once

#include "items/info_item.h"

// The display texts the driver items are named with. The string table of the module that
// carries these routines supplies them; QLNRAM.DLL's own table has none of them.
enum DriverTextId : UINT {
    IDS_DRIVER_VERSION_TEXT = 2034,  // the version from the FileVersion text
    IDS_DRIVER_SIZE = 2059,
    IDS_DRIVER_COMMENTS = 2246,
    IDS_DRIVER_NOT_FOUND = 2417,
    IDS_DRIVER_DATE = 2418,
    IDS_DRIVER_FILE_VERSION = 2419,
    IDS_DRIVER_LANGUAGE = 2420,
    IDS_DRIVER_COMPANY = 2421,
    IDS_DRIVER_PRODUCT = 2422,
    IDS_DRIVER_DESCRIPTION = 2423,
    IDS_DRIVER_NO_ENTRIES = 2678,
};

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

// What the driver items take from the system (driver_system_win32.cpp).
// ExpandEnvironmentStringsA into 261 bytes; the text unchanged when it does not fit.
CString ExpandDriverEntry(const char* pszEntry);
// The language's native name (LOCALE_SNATIVELANGNAME, 1024 bytes); empty when unknown.
CString LanguageNativeName(WORD wLanguage);
