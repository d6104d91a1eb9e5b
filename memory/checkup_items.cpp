// checkup_items.cpp - the check-up's items and their texts.
#include "memory/checkup_items.h"

#include <memory>

#include "framework/mbcs.h"
#include "memory/memory_items.h"
#include "module/display_text.h"
#include "module/host_sdk.h"

static_assert(kSeverityMask == QLNRAM_SEVERITY_MASK && kSeverityShift == QLNRAM_SEVERITY_SHIFT,
              "the severity field as the host SDK documents it");
static_assert(QLNRAM_SEVERITY_INFO == kSeverityInfo && QLNRAM_SEVERITY_ADVISORY == kSeverityAdvisory &&
                  QLNRAM_SEVERITY_WARNING == kSeverityWarning && QLNRAM_SEVERITY_CRITICAL == kSeverityCritical,
              "the severities as the host SDK documents them");

CString FormatCheckupText(const char* pszFormat, const std::vector<CString>& args) {
    CString strText;
    size_t nNext = 0;
    for (const char* p = pszFormat; *p != '\0';) {
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 's')) {
            if (nNext < args.size()) strText += args[nNext++];
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            strText += '%';
            p += 2;
        } else {
            const int nChar = AnsiCharLength(p);
            strText.Append(p, nChar);
            p += nChar;
        }
    }
    return strText;
}

CString CheckupFindingText(const MemoryFinding& finding) {
    return FormatCheckupText(MemoryText(finding.nTextId), finding.textArgs);
}

CString CheckupEvidenceName(const CheckupEvidence& evidence) {
    CString strName = evidence.strSubject;
    if (evidence.nNameId != 0) {
        if (!strName.IsEmpty()) strName += ' ';
        strName += MemoryText(evidence.nNameId);
    }
    return strName;
}

CString CheckupEvidenceValue(const CheckupEvidence& evidence) {
    if (evidence.nValueId != 0) return FormatCheckupText(MemoryText(evidence.nValueId), evidence.args);
    return FormatCheckupText(evidence.pszValueFormat, evidence.args);
}

CInfoItem* AppendMemoryCheckupItem(CInfoItem* pParent, const std::vector<MemoryFinding>& findings) {
    std::unique_ptr<CInfoItem> pCheckup(new CInfoItem);
    pCheckup->m_strName = MemoryText(IDS_MEMORY_CHECKUP);
    DWORD dwHighest = kSeverityNone;
    for (const MemoryFinding& finding : findings) {
        CInfoItem* pFinding = pCheckup->AddChild(CheckupFindingText(finding), CString(finding.pszKey));
        pFinding->m_dwAttributes = static_cast<DWORD>(finding.severity) << kSeverityShift;
        if (static_cast<DWORD>(finding.severity) > dwHighest) dwHighest = static_cast<DWORD>(finding.severity);
        for (const CheckupEvidence& evidence : finding.evidence)
            pFinding->AddChild(CheckupEvidenceName(evidence), CheckupEvidenceValue(evidence));
    }
    pCheckup->m_dwAttributes = dwHighest << kSeverityShift;
    pParent->m_children.AddTail(pCheckup.get());
    return pCheckup.release();
}
