// checkup_items.h - the memory check-up as items: one item for the check-up, one child per
// finding (its text, its key, its severity in the attribute word), the evidence under it.
#pragma once

#include <vector>

#include "framework/string.h"
#include "items/info_item.h"
#include "memory/checkup_rules.h"

// The severity field of the attribute word: bits 16-18 hold a CheckupSeverity (1 info to
// 4 critical; 0 on every item that is no finding but the check-up item, which holds the
// highest of its findings). The memory tree's kinds, order keys and flags leave these bits 0.
const DWORD kSeverityShift = 16;
const DWORD kSeverityMask = 0x00070000;

// Appends "メモリ診断" with one child per finding, in the order given, and returns it.
CInfoItem* AppendMemoryCheckupItem(CInfoItem* pParent, const std::vector<MemoryFinding>& findings);

// The texts the items show (code page 932): a finding's display text with its figures, an
// evidence item's name and value.
CString CheckupFindingText(const MemoryFinding& finding);
CString CheckupEvidenceName(const CheckupEvidence& evidence);
CString CheckupEvidenceValue(const CheckupEvidence& evidence);

// pszFormat with each %d or %s replaced by the next argument (nothing once they run out) and
// %% by %, stepping over double-byte characters whole.
CString FormatCheckupText(const char* pszFormat, const std::vector<CString>& args);
