// app_win32.cpp - the image the module's code is linked into, as its instance handle.
#include "framework/app.h"

#include "framework/win32.h"

// The image base of the module this code is linked into: the DLL, or a test executable.
extern "C" IMAGE_DOS_HEADER __ImageBase;

void* ModuleImageBase() { return &__ImageBase; }
