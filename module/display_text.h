// display_text.h - the numbers of the module's display texts, and their loading as code page
// 932 bytes. The texts themselves are in res/qlnram.rc, which includes this header for the
// numbers: each number is written here once, each text there once.
#pragma once

#define IDS_INSTALLED_SIZE         2009
#define IDS_MANUFACTURER           2056
#define IDS_MEMORY_INFORMATION     2113
#define IDS_SLOT                   2114
#define IDS_SERIAL_NUMBER          2122
#define IDS_ASSET_TAG              2123
#define IDS_MEMORY                 2126
#define IDS_PHYSICAL_MEMORY        2127
#define IDS_MEMORY_CONTROLLER      2128
#define IDS_MAX_MODULE_SIZE        2129
#define IDS_ERROR_DETECTION        2130
#define IDS_SLOT_COUNT             2131
#define IDS_BANK                   2132
#define IDS_SPEED                  2133
#define IDS_MEMORY_TYPE            2134
#define IDS_ENABLED_SIZE           2135
#define IDS_LOGICAL_MEMORY         2136
#define IDS_AVAILABLE_PHYSICAL     2137
#define IDS_PAGE_FILE              2138
#define IDS_AVAILABLE_PAGE_FILE    2139
#define IDS_VIRTUAL_MEMORY         2140
#define IDS_AVAILABLE_VIRTUAL      2141
#define IDS_TOTAL_WIDTH            2599
#define IDS_DATA_WIDTH             2600
#define IDS_PART_NUMBER            2601
#define IDS_FORM_FACTOR            2602
#define IDS_SCAN_MODE              2603
#define IDS_MEMORY_TYPE_2          2604
#define IDS_UNDEFINED_RAM          2605
#define IDS_TYPE_DETAIL            2606
#define IDS_OS_PHYSICAL            2607
#define IDS_UNKNOWN                2608

#ifndef RC_INVOKED

#include "framework/string.h"
#include "framework/types.h"

// Display text nId, or null when the table has no such number. Texts are kept once loaded
// (see SetDisplayTextKeeping); the text stays valid until FreeDisplayTexts, or, while texts
// are not kept, until the next lookup.
const char* FindDisplayText(UINT nId);
// Frees the kept texts; the next lookups load them again. StopDLL calls it; unloading the
// module frees them too.
void FreeDisplayTexts();
// How many numbers are kept (missing ones included).
int KeptDisplayTextCount();
// Whether texts are kept after their first load (they are unless a test compares a request
// without keeping). Frees what is kept and returns the previous setting.
bool SetDisplayTextKeeping(bool bKeep);

// Copies display text nId into pszBuffer (at most nSize - 1 bytes and a NUL, never ending
// inside a double-byte character) and returns 1; returns 0 and leaves the buffer untouched
// when the table has no such number, or when the buffer is null or its size is 0 or below.
int LoadDisplayText(char* pszBuffer, int nSize, UINT nId);

// A module-wide 1024-byte buffer holding display text nId (empty when missing); the next
// call overwrites it.
const char* GetDisplayText(UINT nId);

// Display text nId as a string of any length; empty when missing.
CString LoadDisplayString(UINT nId);

// Display text nId cut to nSize - 1 bytes as LoadDisplayText cuts it, as a string (empty
// when missing): the form in which items take their names.
CString LoadDisplayString(UINT nId, int nSize);

#endif  // RC_INVOKED
