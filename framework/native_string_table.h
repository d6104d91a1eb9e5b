// native_string_table.h - the module's string table for builds outside Windows, generated
// from res/qlnram.rc at configure time with each text in code page 932.
#pragma once

#include "framework/types.h"

struct NativeString {
    UINT nId;
    const char* pszText;
};

extern const NativeString g_nativeStrings[];
extern const int kNativeStringCount;
