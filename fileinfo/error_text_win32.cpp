// error_text_win32.cpp - FormatMessageA over the system's message tables.
#include "fileinfo/error_text.h"

#include "fileinfo/text/text_buffer.h"
#include "framework/win32.h"

namespace {

// From the system tables, inserts left as they are, storage allocated by the system.
const DWORD kMessageFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
static_assert(kMessageFlags == 0x1300, "the message flags");
const DWORD kUserLanguage = 0x0400;

}  // namespace

char* GetErrorMessage(DWORD dwError) {
    char* pszText = nullptr;
    if (FormatMessageA(kMessageFlags, nullptr, dwError, kUserLanguage, reinterpret_cast<LPSTR>(&pszText), 0, nullptr) ==
        0) {
        if (pszText != nullptr) LocalFree(pszText);
        return nullptr;
    }
    return pszText;
}

char* GetLastErrorMessage() { return GetErrorMessage(GetLastError()); }

char* GetLastErrorText(char* pszBuffer, int nSize) {
    char* pszText = GetLastErrorMessage();
    CopyToBuffer(pszText, pszBuffer, nSize);
    if (pszText != nullptr) LocalFree(pszText);
    return pszBuffer;
}
