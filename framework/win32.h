// win32.h - the one place that includes <windows.h>, with the project's settings pinned.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// mingw-w64 defaults _WIN32_WINNT to a recent version; the module targets every
// Windows from 95 on and asks for newer calls at run time, so nothing is pinned lower.
#include <windows.h>

// <windows.h> maps LoadString to LoadStringA; CString has a member of that name.
#undef LoadString
