// checkup_view.h - the stand-in host's memory check-up view: the module's check-up routine
// run in this program over the table the host serves, as text, JSON or the module's report.
#pragma once

#include <string>
#include <vector>

#include "memory/checkup_facts.h"
#include "memory/checkup_rules.h"

struct HostOptions;

// The figures the check-up runs with: this system's when the table is the machine's own,
// none for a file or the built-in sample (they are not this machine's); --usable, --os-bits
// and --virtual stand in for the system's figures in either case.
MemoryCheckupReadings CheckupReadings(const HostOptions& options, bool bMachineTables);

// The findings on the table the host serves, decided from its records and the readings.
std::vector<MemoryFinding> CheckupFindings(const MemoryCheckupReadings& readings);

// The findings as a JSON array, one object each: "key", "severity", "text", "figures" (the
// evidence's numbers by ASCII name) and "evidence" (name and value of each evidence item),
// texts in UTF-8. Each line after the first starts with nIndent blanks, so that a page can
// embed the array at that depth.
std::string CheckupFindingsJson(const std::vector<MemoryFinding>& findings, int nIndent);

// The check-up's document: the head (json_text.h), "checkup" (the item's name), "severity"
// (the highest finding's, null when none) and "findings" ([...] above), ending in a line end.
std::string CheckupJson(const std::vector<MemoryFinding>& findings);

// What --checkup prints over the services already installed: the check-up item as indented
// text, its report, or the JSON above.
std::string CheckupOutput(const HostOptions& options, const MemoryCheckupReadings& readings);
