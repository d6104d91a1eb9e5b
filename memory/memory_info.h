// memory_info.h - the memory tree that GetMemoryInfo hands to the host.
#pragma once

#include "items/info_item.h"

// Frees the held tree, builds a new one, holds it in g_pRootItem and returns it.
CInfoItem* BuildMemoryInfo();
