// page_findings.cpp - the findings the page shows: the memory check-up's, with the texts of
// its items converted to UTF-8, and its JSON document.
#include "host/qlncheck/page_findings.h"

#include "host/qlncheck/checkup_view.h"
#include "host/qlncheck/text_output.h"
#include "memory/checkup_items.h"

PageFindings CollectPageFindings(const MemoryCheckupReadings& readings) {
    const std::vector<MemoryFinding> findings = CheckupFindings(readings);
    PageFindings page;
    page.bAvailable = true;
    for (const MemoryFinding& finding : findings) {
        PageFinding shown;
        shown.key = finding.pszKey;
        shown.severity = CheckupSeverityName(finding.severity);
        shown.text = Cp932ToUtf8(CheckupFindingText(finding));
        for (const CheckupEvidence& evidence : finding.evidence)
            shown.evidence.push_back(
                {Cp932ToUtf8(CheckupEvidenceName(evidence)), Cp932ToUtf8(CheckupEvidenceValue(evidence))});
        page.findings.push_back(shown);
    }
    page.json = CheckupJson(findings);
    return page;
}
