// memory_floor.h - the floor that the module's own work on a request is measured against:
// the same tree of a device-path table built with nothing extra.
#pragma once

#include "items/info_item.h"
#include "memory/memory_info.h"

// Looks the display texts up once (kept by the module from then on).
void PrepareFloorTexts();
// Fills an empty root as FillMemoryInfo does for a table whose devices answer, on Windows 2000
// or later with the sister module absent: items made with their names, values formatted
// straight into them, the mandated log lines, host calls and system reads (on the readings
// the request is given), nothing else.
void FillFloorTree(const MemoryInfoReadings& readings, CInfoItem* pRoot);
