// memory_checkup.h - the memory check-up: findings that say what the memory records mean,
// with the figures they were decided from. A library routine; the exports never call it.
#pragma once

#include "items/info_item.h"
#include "memory/checkup_facts.h"

// This system's figures: GlobalMemoryStatusEx's total (GlobalMemoryStatus's where kernel32
// lacks it), GetPhysicallyInstalledSystemMemory where kernel32 has it, 32- or 64-bit Windows
// (IsWow64Process; a system without it is 32-bit), and the CPUID hypervisor bit. Outside
// Windows every figure is unknown.
MemoryCheckupReadings SystemMemoryCheckupReadings();

// Appends the item "メモリ診断" to pParent, with one child per finding (most severe first,
// then in the check-up's order), decided from the SMBIOS records the host's services serve
// and the readings. Returns 1; returns 0 and appends nothing when pParent is null.
int GetMemoryCheckupWith(const MemoryCheckupReadings& readings, CInfoItem* pParent);
// The same with this system's figures.
int GetMemoryCheckup(CInfoItem* pParent);
