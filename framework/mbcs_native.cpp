// mbcs_native.cpp - lead bytes of code page 932, for builds that run outside Windows.
#include "framework/mbcs.h"

bool IsAnsiLeadByte(unsigned char ch) { return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC); }
