// app_native.cpp - outside Windows there is no module image, so no instance handle.
#include "framework/app.h"

void* ModuleImageBase() { return nullptr; }
