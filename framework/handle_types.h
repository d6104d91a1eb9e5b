// handle_types.h - the Win32 handle and record names that routine declarations need, declared
// the way <windows.h> declares them, so that a header can name them without including it.
#pragma once

#include "framework/types.h"

struct HKEY__;
typedef HKEY__* HKEY;
struct HDC__;
typedef HDC__* HDC;
struct HWND__;
typedef HWND__* HWND;
struct tagPOINT;
typedef tagPOINT POINT;
struct tagSIZE;
typedef tagSIZE SIZE;
struct _BLENDFUNCTION;
typedef _BLENDFUNCTION BLENDFUNCTION;
typedef DWORD COLORREF;
