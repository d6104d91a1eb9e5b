// memory_device_reader.h - physical memory from SMBIOS Memory Device records (type 17) of
// system-memory arrays (type 16).
#pragma once

#include "items/info_item.h"

// Appends a total item (at the head) and one slot item per system-memory device to the
// physical memory item and returns 1; returns 0, the item untouched, when there is none.
int GetMemoryDeviceInfo(CInfoItem* pPhysical);
