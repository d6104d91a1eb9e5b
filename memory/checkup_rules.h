// checkup_rules.h - the memory check-up's decisions: MemoryFacts in, findings out. Portable,
// with every threshold named once, in kCheckupThresholds.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/string.h"
#include "framework/types.h"
#include "memory/checkup_facts.h"

// Every threshold and limit of the decisions.
struct CheckupThresholds {
    int nUsableAllPercent;            // usable.all: the gap is at most this share of installed
    int nReservedDivisor;             // usable.reserved: the gap is at most installed / this
    int nModuleTolerancePercent;      // usable.module_unused: the gap reaches the smallest module less this share of it
    std::uint64_t qwLimit32InstalledMb;  // usable.limit32: 32-bit Windows with more than this installed
    std::uint64_t qwLimit32UsableMb;     // ... and at most this usable
    int nAboveRecordsPercent;         // usable.above_records: usable exceeds installed by more than this share
    int nFirmwareDifferencePercent;   // the firmware's installed figure differs from the records by more than this share
    int nMaxListedItems;              // evidence lists at most this many sockets, then a count of the others
    int nMaxListedValues;             // a list of differing values names at most this many
};
extern const CheckupThresholds kCheckupThresholds;

// The severity of a finding, also the value of its attribute word's severity field.
enum CheckupSeverity { kSeverityNone = 0, kSeverityInfo = 1, kSeverityAdvisory = 2, kSeverityWarning = 3, kSeverityCritical = 4 };
// "info", "advisory", "warning", "critical" ("" for none).
const char* CheckupSeverityName(CheckupSeverity severity);

// One evidence item: its name is the subject (what the records call a socket or an array)
// followed by the name text, either of which may be missing; its value is the value format
// (a display text, or a plain format when the number is 0) with its arguments put in for
// the %d and %s it holds, one argument each in order.
struct CheckupEvidence {
    CString strSubject;
    UINT nNameId = 0;
    UINT nValueId = 0;
    const char* pszValueFormat = "%s";
    std::vector<CString> args;
    // The figure the JSON view shows under this key; null for none.
    const char* pszFigure = nullptr;
    std::uint64_t qwFigure = 0;
};

struct MemoryFinding {
    const char* pszKey;  // stable ASCII key, such as "usable.reserved"
    CheckupSeverity severity;
    UINT nTextId;        // display text, its %d and %s taken by textArgs in order
    std::vector<CString> textArgs;
    std::vector<CheckupEvidence> evidence;
};

// The findings the facts support, most severe first, then in the check-up's order.
std::vector<MemoryFinding> DecideMemoryFindings(const MemoryFacts& facts);

// Whether a firmware text is a placeholder: one of the texts firmware leaves unfilled
// ("To Be Filled By O.E.M.", "Not Specified", ...; case and surrounding blanks aside) or
// blanks only; with bIdentification (manufacturer, serial, part number) also all zeros or
// all F. An absent (empty) text is no placeholder.
bool IsPlaceholderText(const char* pszText, bool bIdentification);
