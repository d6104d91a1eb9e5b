// graphics_calls_test.cpp - the late-bound graphics calls, with and without msimg32.dll.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "fileinfo/graphics_calls.h"
#include "framework/win32.h"

// Also run as a copy for which Wine disables msimg32.dll (QLN_MSIMG32=absent): every blend
// then answers 0 and leaves the pixels alone.
TEST(GraphicsCalls, AlphaBlendOnMemoryDeviceContexts) {
    const char* pszLibrary = std::getenv("QLN_MSIMG32");
    const bool bAbsent = pszLibrary != nullptr && std::strcmp(pszLibrary, "absent") == 0;
    if (bAbsent) {
        EXPECT_EQ(LoadLibraryA("msimg32.dll"), nullptr) << "the library is disabled for this copy";
    }
    HDC hScreen = GetDC(nullptr);
    HDC hDest = CreateCompatibleDC(hScreen);
    HDC hSource = CreateCompatibleDC(hScreen);
    HBITMAP hDestBitmap = CreateCompatibleBitmap(hScreen, 4, 4);
    HBITMAP hSourceBitmap = CreateCompatibleBitmap(hScreen, 4, 4);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOldDest = SelectObject(hDest, hDestBitmap);
    HGDIOBJ hOldSource = SelectObject(hSource, hSourceBitmap);
    SetPixel(hDest, 1, 1, RGB(0, 0, 255));
    SetPixel(hSource, 0, 0, RGB(255, 0, 0));
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, 0};
    EXPECT_EQ(CallAlphaBlend(hDest, 1, 1, 1, 1, hSource, 0, 0, 1, 1, blend), bAbsent ? 0 : 1);
    EXPECT_EQ(GetPixel(hDest, 1, 1), bAbsent ? RGB(0, 0, 255) : RGB(255, 0, 0));
    // A half-transparent blend of red over green.
    SetPixel(hDest, 2, 2, RGB(0, 255, 0));
    const BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_EQ(CallAlphaBlend(hDest, 2, 2, 1, 1, hSource, 0, 0, 1, 1, half), bAbsent ? 0 : 1);
    const COLORREF mixed = GetPixel(hDest, 2, 2);
    EXPECT_NEAR(GetRValue(mixed), bAbsent ? 0 : 128, 2);
    EXPECT_NEAR(GetGValue(mixed), bAbsent ? 255 : 127, 2);
    // A source rectangle outside the source fails, and the failure comes back as 0.
    EXPECT_EQ(CallAlphaBlend(hDest, 0, 0, 1, 1, hSource, 10, 10, 5, 5, blend), 0);
    SelectObject(hDest, hOldDest);
    SelectObject(hSource, hOldSource);
    DeleteObject(hDestBitmap);
    DeleteObject(hSourceBitmap);
    DeleteDC(hDest);
    DeleteDC(hSource);
    EXPECT_EQ(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA), 0) << "no window";
}
