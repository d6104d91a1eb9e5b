// string_load_native.cpp - CString::LoadString outside Windows: a text of the table generated
// from res/qlnram.rc, already in code page 932.
#include "framework/native_string_table.h"
#include "framework/string.h"

// As the Windows loader does, an empty text counts as missing.
bool CString::LoadString(UINT nID) {
    for (int i = 0; i < kNativeStringCount; ++i) {
        if (g_nativeStrings[i].nId != nID) continue;
        if (g_nativeStrings[i].pszText[0] == '\0') return false;
        *this = g_nativeStrings[i].pszText;
        return true;
    }
    return false;
}
