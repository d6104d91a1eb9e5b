// checkup_system_native.cpp - outside Windows the check-up knows none of the system's
// figures; tests and fuzzing hand in readings of their own.
#include "memory/memory_checkup.h"

MemoryCheckupReadings SystemMemoryCheckupReadings() { return MemoryCheckupReadings(); }
