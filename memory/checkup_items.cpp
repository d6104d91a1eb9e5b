// checkup_items.cpp - the check-up's items and their texts.
#include "memory/checkup_items.h"

#include <cstring>
#include <memory>

#include "framework/mbcs.h"
#include "memory/memory_items.h"
#include "module/display_text.h"
#include "module/host_sdk.h"

// Turns the check-up's findings into a small tree of display items: a node for the check-up, a
// child per finding and the evidence rows beneath it. AppendMemoryCheckupItem drives the work and
// gets its texts from the functions above it, which look a message up by id and run it through
// FormatCheckupText. The arguments are already text by then, so formatting is plain substitution
// and %d and %s act alike. Severity travels apart from the texts, in the attribute word, and the
// compile-time checks tie that layout to the host SDK's.
static_assert(kSeverityMask == QLNRAM_SEVERITY_MASK && kSeverityShift == QLNRAM_SEVERITY_SHIFT,
              "the severity field as the host SDK documents it");
static_assert(QLNRAM_SEVERITY_INFO == kSeverityInfo && QLNRAM_SEVERITY_ADVISORY == kSeverityAdvisory &&
                  QLNRAM_SEVERITY_WARNING == kSeverityWarning && QLNRAM_SEVERITY_CRITICAL == kSeverityCritical,
              "the severities as the host SDK documents them");

CString FormatCheckupText(const char* pszFormat, const std::vector<CString>& args) {
    // At least the format's bytes and every argument's: room for the text in one allocation.
    int nRoom = static_cast<int>(std::strlen(pszFormat));
    for (const CString& arg : args) nRoom += arg.GetLength();
    CString strText;
    strText.Preallocate(nRoom);
    size_t nNext = 0;
    // The characters from pRun on are plain and not yet appended.
    const char* pRun = pszFormat;
    const char* p = pszFormat;
    while (*p != '\0') {
        // "%d of %d" with "2" and "4" gives "2 of 4". A % before another character stays in the
        // text as it is.
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 's' || p[1] == '%')) {
            strText.Append(pRun, static_cast<int>(p - pRun));
            if (p[1] == '%')
                strText += '%';
            else if (nNext < args.size())
                strText += args[nNext++];
            p += 2;
            pRun = p;
        } else {
            p += AnsiCharLength(p);
        }
    }
    // The tail after the last placeholder; without placeholders this is the whole text.
    strText.Append(pRun, static_cast<int>(p - pRun));
    return strText;
}

CString CheckupFindingText(const MemoryFinding& finding) {
    CString strCut;
    return FormatCheckupText(MemoryTextView(finding.nTextId, &strCut), finding.textArgs);
}

CString CheckupEvidenceName(const CheckupEvidence& evidence) {
    CString strName = evidence.strSubject;
    if (evidence.nNameId != 0) {
        // The blank goes only between two parts, so a missing subject leaves no leading blank.
        if (!strName.IsEmpty()) strName += ' ';
        CString strCut;
        strName += MemoryTextView(evidence.nNameId, &strCut);
    }
    return strName;
}

CString CheckupEvidenceValue(const CheckupEvidence& evidence) {
    CString strCut;
    // A value id wins over pszValueFormat, which is then not read.
    if (evidence.nValueId != 0) return FormatCheckupText(MemoryTextView(evidence.nValueId, &strCut), evidence.args);
    return FormatCheckupText(evidence.pszValueFormat, evidence.args);
}

CInfoItem* AppendMemoryCheckupItem(CInfoItem* pParent, const std::vector<MemoryFinding>& findings) {
    std::unique_ptr<CInfoItem> pCheckup(new CInfoItem);
    pCheckup->m_strName = MemoryText(IDS_MEMORY_CHECKUP);
    DWORD dwHighest = kSeverityNone;
    for (const MemoryFinding& finding : findings) {
        CInfoItem* pFinding = pCheckup->AddChild(CheckupFindingText(finding), CString(finding.pszKey));
        // A warning, severity 3, becomes 0x00030000.
        pFinding->m_dwAttributes = static_cast<DWORD>(finding.severity) << kSeverityShift;
        if (static_cast<DWORD>(finding.severity) > dwHighest) dwHighest = static_cast<DWORD>(finding.severity);
        for (const CheckupEvidence& evidence : finding.evidence)
            pFinding->AddChild(CheckupEvidenceName(evidence), CheckupEvidenceValue(evidence));
    }
    pCheckup->m_dwAttributes = dwHighest << kSeverityShift;
    // The parent's list takes the item before release() gives up ownership; until then an
    // exception frees the half-built tree.
    pParent->m_children.AddTail(pCheckup.get());
    return pCheckup.release();
}
