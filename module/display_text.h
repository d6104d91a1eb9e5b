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

// The memory check-up: the item, one text per finding, then the evidence names and values.
// They sit in blocks of their own (2800-2863), apart from the memory tree's texts.
#define IDS_MEMORY_CHECKUP                    2800
#define IDS_CHECKUP_USABLE_ALL                2801
#define IDS_CHECKUP_USABLE_RESERVED           2802
#define IDS_CHECKUP_USABLE_LIMIT32            2803
#define IDS_CHECKUP_USABLE_MODULE_UNUSED      2804
#define IDS_CHECKUP_USABLE_UNMAPPED           2805
#define IDS_CHECKUP_USABLE_UNKNOWN            2806
#define IDS_CHECKUP_USABLE_ABOVE_RECORDS      2807
#define IDS_CHECKUP_USABLE_UNEXPLAINED        2808
#define IDS_CHECKUP_SLOTS_ROOM                2809
#define IDS_CHECKUP_SLOTS_FREE                2810
#define IDS_CHECKUP_SLOTS_MAX_UNRELIABLE      2811
#define IDS_CHECKUP_SLOTS_SOLDERED            2812
#define IDS_CHECKUP_SPEED_BELOW_RATED         2813
#define IDS_CHECKUP_SPEED_MIXED               2814
#define IDS_CHECKUP_CHANNELS_SINGLE           2815
#define IDS_CHECKUP_MODULES_MIXED             2816
#define IDS_CHECKUP_MODULES_MIXED_TYPES       2817
#define IDS_CHECKUP_ECC_ACTIVE                2818
#define IDS_CHECKUP_ECC_BOARD_ONLY            2819
#define IDS_CHECKUP_ECC_MODULES_ONLY          2820
#define IDS_CHECKUP_ERRORS_LOGGED             2821
#define IDS_CHECKUP_MACHINE_VIRTUAL           2822
#define IDS_CHECKUP_RECORDS_PLACEHOLDER       2823
#define IDS_CHECKUP_MEMORY_PERSISTENT         2824
#define IDS_CHECKUP_SLOTS_FULL                2825
#define IDS_CHECKUP_SLOTS_FULL_ROOM           2826
#define IDS_CHECKUP_INSTALLED                 2832
#define IDS_CHECKUP_GAP                       2833
#define IDS_CHECKUP_SMALLEST_MODULE           2834
#define IDS_CHECKUP_WINDOWS_BITS              2835
#define IDS_CHECKUP_MAPPED                    2836
#define IDS_CHECKUP_IGNORED_RANGE             2837
#define IDS_CHECKUP_FIRMWARE_INSTALLED        2838
#define IDS_CHECKUP_FIRMWARE_DIFFERENCE       2839
#define IDS_CHECKUP_POPULATED                 2840
#define IDS_CHECKUP_FREE_SLOTS                2841
#define IDS_CHECKUP_MAXIMUM                   2842
#define IDS_CHECKUP_ROOM                      2843
#define IDS_CHECKUP_MODULES                   2844
#define IDS_CHECKUP_ERROR_CORRECTION          2845
#define IDS_CHECKUP_ECC_MODULES               2846
#define IDS_CHECKUP_NON_ECC_MODULES           2847
#define IDS_CHECKUP_BIOS_VIRTUAL              2848
#define IDS_CHECKUP_HYPERVISOR                2849
#define IDS_CHECKUP_PRODUCT                   2850
#define IDS_CHECKUP_LOCATOR                   2851
#define IDS_CHECKUP_OTHERS                    2852
#define IDS_CHECKUP_ARRAY                     2853
#define IDS_CHECKUP_PLACEHOLDERS              2854
#define IDS_CHECKUP_PERSISTENT                2855
#define IDS_CHECKUP_BITS_VALUE                2856
#define IDS_CHECKUP_SPEED_OF_RATED            2857
#define IDS_CHECKUP_ONE_OF_SOCKETS            2858
#define IDS_CHECKUP_ITEM_COUNT                2859
#define IDS_CHECKUP_POPULATED_OF_COUNT        2860
#define IDS_CHECKUP_SIZE_WITHOUT_EXTENDED     2861
#define IDS_CHECKUP_BIT_SET                   2862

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
