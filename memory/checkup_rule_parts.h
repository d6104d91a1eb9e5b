// checkup_rule_parts.h - what the check-up's rule files share: the figures of the facts
// that several findings use, evidence builders, and one decision function per finding.
#pragma once

#include <cstdint>
#include <vector>

#include "memory/checkup_rules.h"

// Figures over the system-memory devices, worked out once for all rules.
struct CheckupTotals {
    bool bHasInstalled = false;       // at least one volatile module, every one of known size
    std::uint64_t qwInstalledKb = 0;  // volatile modules (persistent ones are left out)
    std::uint64_t qwSmallestKb = 0;   // the smallest volatile module of known size
    bool bHasPopulatedSize = false;   // every populated device, persistent ones too, of known size
    std::uint64_t qwPopulatedKb = 0;
    int nPopulated = 0;               // populated devices, persistent ones too
};
CheckupTotals ComputeCheckupTotals(const MemoryFacts& facts);

// Megabytes of a figure in KB, and a number as its decimal text.
std::uint64_t MegabytesOf(std::uint64_t qwKb);
CString DecimalText(std::uint64_t qwValue);

// Evidence builders: a named figure in MB ("%d MB"), a count ("%d"), a text.
CheckupEvidence MegabytesEvidence(UINT nNameId, std::uint64_t qwKb, const char* pszFigure);
CheckupEvidence CountEvidence(UINT nNameId, std::uint64_t qwCount, const char* pszFigure);
CheckupEvidence TextEvidence(CString strSubject, UINT nNameId, CString strText);
// What the check-up calls a device: its Device Locator, else its Bank Locator, else its
// handle as 0x%04X (a placeholder locator is passed over).
CString DeviceLabel(const MemoryDeviceFacts& device);
CString HandleText(WORD wHandle);

// Appends items of one kind to a finding's evidence up to the listing limit; Finish adds
// one item counting the rest.
class EvidenceList {
public:
    explicit EvidenceList(MemoryFinding* pFinding) : m_pFinding(pFinding) {}
    void Add(CheckupEvidence evidence);
    void Finish();
    int Count() const { return m_nCount; }

private:
    MemoryFinding* m_pFinding;
    int m_nCount = 0;
};

MemoryFinding NewFinding(const char* pszKey, CheckupSeverity severity, UINT nTextId);

// One function per finding, each appending what the facts support, in the check-up's order.
void DecideUsable(const MemoryFacts& facts, const CheckupTotals& totals, std::vector<MemoryFinding>* pFindings);
void DecideSlots(const MemoryFacts& facts, const CheckupTotals& totals, std::vector<MemoryFinding>* pFindings);
void DecideSpeed(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecideChannels(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecideMixedModules(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecideEcc(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecideErrors(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
// True when the machine is virtual (the finding is appended then).
bool DecideVirtual(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecidePlaceholders(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
void DecidePersistent(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings);
