// memory_checkup.cpp - the memory check-up routine: gather the facts, decide, build the items.
#include "memory/memory_checkup.h"

#include "memory/checkup_items.h"
#include "memory/checkup_rules.h"
#include "module/debug_log.h"

int GetMemoryCheckupWith(const MemoryCheckupReadings& readings, CInfoItem* pParent) {
    if (pParent == nullptr) return 0;
    WriteDebugLog("Memory Checkup");
    const std::vector<MemoryFinding> findings = DecideMemoryFindings(GatherMemoryFacts(readings));
    AppendMemoryCheckupItem(pParent, findings);
    WriteDebugLogFormat("Memory Checkup - %d Findings", static_cast<int>(findings.size()));
    // The result tells that the check-up ran, not that it found something: an empty findings list
    // also gives 1.
    return 1;
}

// The system is read before the call, so that work is done even when pParent is null.
int GetMemoryCheckup(CInfoItem* pParent) { return GetMemoryCheckupWith(SystemMemoryCheckupReadings(), pParent); }
