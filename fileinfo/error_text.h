// error_text.h - the system's message texts for error codes, in the user's language.
#pragma once

#include "framework/types.h"

// The text for the calling thread's last error, cut to the buffer; empty when the system has
// none. Returns the buffer.
char* GetLastErrorText(char* pszBuffer, int nSize);
// The text in storage the system allocated (the caller frees it with LocalFree); null when
// the system has no text.
char* GetLastErrorMessage();
char* GetErrorMessage(DWORD dwError);
