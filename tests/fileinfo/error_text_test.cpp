// error_text_test.cpp - the system's error texts, in the user's language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fileinfo/error_text.h"
#include "framework/win32.h"

// Checks the error text functions against what FormatMessageA itself returns, so the test holds in
// any display language. Texts returned by pointer belong to the caller and are released with
// LocalFree.
TEST(ErrorText, SystemTextsInTheUsersLanguage) {
    char* pszExpected = nullptr;
    // 0x1300 combines allocating the buffer (0x100), ignoring inserts (0x200) and the system's
    // message table (0x1000).
    ASSERT_NE(FormatMessageA(0x1300, nullptr, ERROR_FILE_NOT_FOUND, GetUserDefaultUILanguage(),
                             reinterpret_cast<LPSTR>(&pszExpected), 0, nullptr),
              0u);
    char* pszText = GetErrorMessage(ERROR_FILE_NOT_FOUND);
    ASSERT_NE(pszText, nullptr);
    EXPECT_STREQ(pszText, pszExpected);
    LocalFree(pszText);

    SetLastError(ERROR_FILE_NOT_FOUND);
    pszText = GetLastErrorMessage();
    ASSERT_NE(pszText, nullptr);
    EXPECT_STREQ(pszText, pszExpected);
    LocalFree(pszText);

    char szText[512];
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastErrorText(szText, sizeof szText), szText);
    EXPECT_STREQ(szText, pszExpected);
    char szCut[5];
    SetLastError(ERROR_FILE_NOT_FOUND);
    GetLastErrorText(szCut, sizeof szCut);
    EXPECT_LE(std::strlen(szCut), 4u);
    EXPECT_EQ(std::string(pszExpected).compare(0, std::strlen(szCut), szCut), 0);
    LocalFree(pszExpected);

    // Bit 29 is set, which Windows reserves for application codes, so the system has no text for
    // it.
    const DWORD kNoSuchCode = 0x2FFFFF00;
    EXPECT_EQ(GetErrorMessage(kNoSuchCode), nullptr);
    SetLastError(kNoSuchCode);
    std::strcpy(szText, "old");
    GetLastErrorText(szText, sizeof szText);
    EXPECT_STREQ(szText, "");
}
