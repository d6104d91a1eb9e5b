// display_text.h - texts of the module's string table, as code page 932 bytes.
#pragma once

#include "framework/string.h"
#include "framework/types.h"

// Copies display text nId into pszBuffer (at most nSize - 1 bytes and a NUL) and returns 1;
// returns 0 and leaves the buffer untouched when the table has no such number, or when the
// buffer is null or its size is 0 or below.
int LoadDisplayText(char* pszBuffer, int nSize, UINT nId);

// A module-wide 1024-byte buffer holding display text nId (empty when missing); the next
// call overwrites it.
const char* GetDisplayText(UINT nId);

// Display text nId as a string of any length; empty when missing.
CString LoadDisplayString(UINT nId);

// The numbers of the module's display texts.
enum DisplayTextId : UINT {
    IDS_INSTALLED_SIZE = 2009,
    IDS_MANUFACTURER = 2056,
    IDS_MEMORY_INFORMATION = 2113,
    IDS_SLOT = 2114,
    IDS_SERIAL_NUMBER = 2122,
    IDS_ASSET_TAG = 2123,
    IDS_MEMORY = 2126,
    IDS_PHYSICAL_MEMORY = 2127,
    IDS_MEMORY_CONTROLLER = 2128,
    IDS_MAX_MODULE_SIZE = 2129,
    IDS_ERROR_DETECTION = 2130,
    IDS_SLOT_COUNT = 2131,
    IDS_BANK = 2132,
    IDS_SPEED = 2133,
    IDS_MEMORY_TYPE = 2134,
    IDS_ENABLED_SIZE = 2135,
    IDS_LOGICAL_MEMORY = 2136,
    IDS_AVAILABLE_PHYSICAL = 2137,
    IDS_PAGE_FILE = 2138,
    IDS_AVAILABLE_PAGE_FILE = 2139,
    IDS_VIRTUAL_MEMORY = 2140,
    IDS_AVAILABLE_VIRTUAL = 2141,
    IDS_TOTAL_WIDTH = 2599,
    IDS_DATA_WIDTH = 2600,
    IDS_PART_NUMBER = 2601,
    IDS_FORM_FACTOR = 2602,
    IDS_SCAN_MODE = 2603,
    IDS_MEMORY_TYPE_2 = 2604,
    IDS_UNDEFINED_RAM = 2605,
    IDS_TYPE_DETAIL = 2606,
    IDS_OS_PHYSICAL = 2607,
    IDS_UNKNOWN = 2608,
};
