// memory_status_native.cpp - outside Windows the memory status reads as zeros and the
// sister module is absent.
#include <cstring>

#include "memory/memory_status.h"

void ReadSystemMemoryStatus(MemoryStatusFigures* pFigures) { std::memset(pFigures, 0, sizeof *pFigures); }

int LoadSisterAndRead(BYTE*) { return 0; }
