// driver_system.h - what the driver items take from the system.
#pragma once

#include "framework/string.h"
#include "framework/types.h"

// ExpandEnvironmentStringsA into 261 bytes; the text unchanged when it does not fit.
CString ExpandDriverEntry(const char* pszEntry);
// The language's native name (LOCALE_SNATIVELANGNAME, 1024 bytes); empty when unknown.
CString LanguageNativeName(WORD wLanguage);
