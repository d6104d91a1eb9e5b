// debug_log_native.cpp - outside Windows there is no host library to load: every line and
// value is unreachable, as on a Windows machine without the host product.
#include "module/debug_log.h"

int WriteDebugLog(const char*) { return 0; }

int WriteMessageLog(int) { return 0; }
