// types.h - fixed-width integer names the framework and the module share, free of <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
#if defined(_WIN32)
// The same types as <windows.h>, so that both headers can meet in one file.
typedef unsigned long DWORD;
typedef long LONG;
#else
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
#endif
typedef std::uint32_t UINT;
typedef int BOOL;
typedef const char* LPCSTR;
typedef char* LPSTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#if !defined(_WIN32) && !defined(__cdecl)
#define __cdecl
#endif
