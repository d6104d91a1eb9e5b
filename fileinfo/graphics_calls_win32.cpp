// graphics_calls_win32.cpp - the late-bound graphics calls: load, look up, call, release.
#include "fileinfo/graphics_calls.h"

#include "framework/win32/library.h"

namespace {

// Calls three graphics functions through pointers looked up at run time, so the program still
// starts where a system lacks them. Each wrapper loads the DLL, asks for the export, calls it and
// returns; nothing is cached, so every call repeats the lookup.
typedef BOOL(WINAPI* PFN_ALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* PFN_SETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);
typedef BOOL(WINAPI* PFN_UPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

}  // namespace

int CallAlphaBlend(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc, int xSrc, int ySrc,
                   int cxSrc, int cySrc, BLENDFUNCTION blend) {
    CLibrary library;
    if (!library.Load("msimg32.dll")) return 0;
    PFN_ALPHABLEND pfn = library.Export<PFN_ALPHABLEND>("AlphaBlend");
    if (pfn == nullptr) return 0;
    // The mask keeps only the low byte: 1 stays 1, while 0x100 would come back as 0.
    return pfn(hdcDest, xDest, yDest, cxDest, cyDest, hdcSrc, xSrc, ySrc, cxSrc, cySrc, blend) & 0xFF;
}

BOOL CallSetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
    CLibrary library;
    if (!library.Load("user32.dll")) return 0;
    PFN_SETLAYEREDWINDOWATTRIBUTES pfn = library.Export<PFN_SETLAYEREDWINDOWATTRIBUTES>("SetLayeredWindowAttributes");
    // A 0 may mean a missing export or a failed call; callers cannot tell which.
    return pfn != nullptr ? pfn(hWnd, crKey, bAlpha, dwFlags) : 0;
}

BOOL CallUpdateLayeredWindow(HWND hWnd, HDC hdcDest, POINT* pptDest, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                             COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags) {
    CLibrary library;
    if (!library.Load("user32.dll")) return 0;
    PFN_UPDATELAYEREDWINDOW pfn = library.Export<PFN_UPDATELAYEREDWINDOW>("UpdateLayeredWindow");
    // The call completes before the local library object is destroyed, so the pointer is not used
    // after that.
    return pfn != nullptr ? pfn(hWnd, hdcDest, pptDest, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags) : 0;
}
