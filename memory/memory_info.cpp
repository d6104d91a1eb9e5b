// memory_info.cpp - assembly of the memory tree.
#include "memory/memory_info.h"

#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/module_state.h"

CInfoItem* BuildMemoryInfo() {
    WriteDebugLog("        Memory Information");
    WriteDebugLog("    Memory Size");
    FreeRootItem();
    g_pRootItem = new CInfoItem;
    g_pRootItem->LoadName(IDS_MEMORY);
    return g_pRootItem;
}
