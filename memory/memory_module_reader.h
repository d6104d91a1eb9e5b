// memory_module_reader.h - physical memory from SMBIOS Memory Controller records (type 5)
// and the Memory Module records (type 6) they list.
#pragma once

#include "items/info_item.h"

// Appends a total item (at the head) and one controller item per controller record long
// enough to describe, and returns 1 when the host served any controller record at all;
// returns 0, the item untouched, when it served none.
int GetMemoryModuleInfo(CInfoItem* pPhysical);
