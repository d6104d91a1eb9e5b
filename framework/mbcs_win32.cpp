// mbcs_win32.cpp - lead bytes as the system reports them for its ANSI code page.
#include "framework/mbcs.h"
#include "framework/win32.h"

bool IsAnsiLeadByte(unsigned char ch) { return IsDBCSLeadByte(ch) != FALSE; }
