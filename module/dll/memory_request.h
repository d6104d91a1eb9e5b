// memory_request.h - GetMemoryInfo's request on given readings, for the tests and the
// benchmark that present their own.
#pragma once

#include "memory/memory_info.h"

// What GetMemoryInfo does, on the given readings: its two log lines, a new root held in
// place of the old tree and filled; after an allocation failure, what was built so far.
CInfoItem* GetMemoryInfoWith(const MemoryInfoReadings& readings);
