// graphics_calls.h - three graphics calls that older systems lack, looked up when called.
#pragma once

#include "framework/handle_types.h"

// AlphaBlend of "msimg32.dll": its result's low byte (1 or 0); 0 when it is missing.
int CallAlphaBlend(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc, int xSrc, int ySrc,
                   int cxSrc, int cySrc, BLENDFUNCTION blend);
// SetLayeredWindowAttributes of "user32.dll"; 0 when it is missing.
BOOL CallSetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
// UpdateLayeredWindow of "user32.dll"; 0 when it is missing.
BOOL CallUpdateLayeredWindow(HWND hWnd, HDC hdcDest, POINT* pptDest, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                             COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags);
