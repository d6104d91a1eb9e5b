// text_output.cpp - code page 932 to UTF-8.
#include "host/qlncheck/text_output.h"

#include <vector>

#include "framework/win32.h"

namespace {

// Converts zero-terminated text to UTF-8 by way of UTF-16, as the Windows calls convert only to or
// from wide characters. Each conversion runs twice, first for the size, then for the data. The
// length -1 makes both counts include the terminator, which the final resize drops. Null gives an
// empty string.
std::string ToUtf8(UINT nCodePage, const char* pszText) {
    if (pszText == nullptr || *pszText == '\0') return std::string();
    const int nWide = MultiByteToWideChar(nCodePage, 0, pszText, -1, nullptr, 0);
    if (nWide <= 0) return std::string(pszText);
    std::vector<wchar_t> wide(static_cast<size_t>(nWide));
    MultiByteToWideChar(nCodePage, 0, pszText, -1, wide.data(), nWide);
    const int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (nUtf8 <= 1) return std::string();
    std::string result(static_cast<size_t>(nUtf8), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, &result[0], nUtf8, nullptr, nullptr);
    result.resize(static_cast<size_t>(nUtf8 - 1));
    return result;
}

}  // namespace

std::string Cp932ToUtf8(const char* pszText) { return ToUtf8(932, pszText); }

std::string AnsiToUtf8(const char* pszText) { return ToUtf8(CP_ACP, pszText); }
