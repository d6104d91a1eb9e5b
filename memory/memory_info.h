// memory_info.h - the memory tree that GetMemoryInfo hands to the host.
#pragma once

#include "items/info_item.h"

// Fills the empty root it is handed: its name, the physical memory item (when an SMBIOS
// reader found memory) and the logical memory item. What is built before an allocation
// failure stays in the root.
void FillMemoryInfo(CInfoItem* pRoot);
