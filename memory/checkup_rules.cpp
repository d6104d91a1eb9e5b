// checkup_rules.cpp - the check-up's thresholds, the order of its findings, and what the
// rule files share.
#include "memory/checkup_rules.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "memory/checkup_rule_parts.h"
#include "module/display_text.h"

// Runs the check-up's rules over one set of facts and returns the findings, most severe first.
// DecideMemoryFindings works out the totals once and then lets each decision function append to
// one vector, which it sorts at the end. The functions after it are the shared tools of those
// rules: figures and their texts, evidence rows, device labels and the test for placeholder texts.
// The table here holds their limits and is filled by position, so its order must follow the fields
// of CheckupThresholds.
const CheckupThresholds kCheckupThresholds = {
    2,     // nUsableAllPercent
    8,     // nReservedDivisor
    2,     // nModuleTolerancePercent
    3072,  // qwLimit32InstalledMb: 3 GiB
    4096,  // qwLimit32UsableMb: 4 GiB
    2,     // nAboveRecordsPercent
    2,     // nFirmwareDifferencePercent
    16,    // nMaxListedItems
    8,     // nMaxListedValues
};

// The switch has no default; kSeverityNone and a value outside the enumeration both end at the
// empty string.
const char* CheckupSeverityName(CheckupSeverity severity) {
    switch (severity) {
        case kSeverityInfo: return "info";
        case kSeverityAdvisory: return "advisory";
        case kSeverityWarning: return "warning";
        case kSeverityCritical: return "critical";
        case kSeverityNone: break;
    }
    return "";
}

std::vector<MemoryFinding> DecideMemoryFindings(const MemoryFacts& facts) {
    const CheckupTotals totals = ComputeCheckupTotals(facts);
    std::vector<MemoryFinding> findings;
    DecideUsable(facts, totals, &findings);
    // The virtual machine's finding is decided first, but keeps its place in the order.
    std::vector<MemoryFinding> virtualFinding;
    // Kept in a vector of its own because the answer is needed now, while the finding belongs
    // after the errors.
    const bool bVirtual = DecideVirtual(facts, &virtualFinding);
    // A hypervisor's sockets, channels, modules and error correction say nothing of hardware.
    if (!bVirtual) DecideSlots(facts, totals, &findings);
    // Speeds are judged on a virtual machine too, as are errors, placeholders and persistent
    // memory further down.
    DecideSpeed(facts, &findings);
    if (!bVirtual) {
        DecideChannels(facts, &findings);
        DecideMixedModules(facts, &findings);
        DecideEcc(facts, &findings);
    }
    DecideErrors(facts, &findings);
    for (MemoryFinding& finding : virtualFinding) findings.push_back(std::move(finding));
    DecidePlaceholders(facts, &findings);
    DecidePersistent(facts, &findings);
    // The sort must be stable: among equal severities the order of the calls above is the order
    // shown. With "speed.mixed" and "machine.virtual", both info, the speed finding stays first.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const MemoryFinding& a, const MemoryFinding& b) { return a.severity > b.severity; });
    return findings;
}

// --- shared by the rule files ---

CheckupTotals ComputeCheckupTotals(const MemoryFacts& facts) {
    CheckupTotals totals;
    // Both flags start true and one doubtful device clears them for good.
    bool bVolatileSizesKnown = true;
    bool bPopulatedSizesKnown = true;
    int nVolatile = 0;
    for (const MemoryDeviceFacts& device : facts.devices) {
        if (device.size == kSizeAbsent) {
            // Whether a module sits there is not recorded: no total can be sure.
            bVolatileSizesKnown = bPopulatedSizesKnown = false;
            continue;
        }
        // An empty socket has nothing to add and leaves the flags alone.
        if (!device.IsPopulated()) continue;
        ++totals.nPopulated;
        const bool bKnown = device.size == kSizeKnown;
        if (bKnown) {
            totals.qwPopulatedKb = SaturatingAdd(totals.qwPopulatedKb, device.qwSizeKb);
        } else {
            bPopulatedSizesKnown = false;
        }
        // From here on only volatile modules count, so persistent ones enter the populated figures
        // but not the installed ones.
        if (device.IsPersistent()) continue;
        ++nVolatile;
        if (!bKnown) {
            bVolatileSizesKnown = false;
            continue;
        }
        totals.qwInstalledKb = SaturatingAdd(totals.qwInstalledKb, device.qwSizeKb);
        // 0 stands for "none yet", so the first known size is taken as it is.
        if (totals.qwSmallestKb == 0 || device.qwSizeKb < totals.qwSmallestKb) totals.qwSmallestKb = device.qwSizeKb;
    }
    // The sums may be partial, so these flags have to be read before them: one module of 8388608
    // KB beside one of unknown size leaves that sum in qwInstalledKb with bHasInstalled false. The
    // counts keep an empty device list from passing as known.
    totals.bHasInstalled = nVolatile > 0 && bVolatileSizesKnown;
    totals.bHasPopulatedSize = totals.nPopulated > 0 && bPopulatedSizesKnown;
    return totals;
}

// Rounds down: 1535 KB is 1 MB.
std::uint64_t MegabytesOf(std::uint64_t qwKb) { return qwKb / 1024; }

CString DecimalText(std::uint64_t qwValue) {
    char sz[24];
    int n = 0;
    // Digits come out lowest first and are reversed afterwards: 305 is stored as "503". The loop
    // runs at least once, so 0 gives "0", and the 20 digits of the largest 64-bit value fit the
    // buffer.
    do {
        sz[n++] = static_cast<char>('0' + qwValue % 10);
        qwValue /= 10;
    } while (qwValue != 0);
    std::reverse(sz, sz + n);
    return CString(sz, n);
}

CheckupEvidence MegabytesEvidence(UINT nNameId, std::uint64_t qwKb, const char* pszFigure) {
    CheckupEvidence evidence;
    evidence.nNameId = nNameId;
    evidence.pszValueFormat = "%d MB";
    evidence.args.push_back(DecimalText(MegabytesOf(qwKb)));
    evidence.pszFigure = pszFigure;
    // The same rounding as in the text, so the figure and the displayed number agree.
    evidence.qwFigure = MegabytesOf(qwKb);
    return evidence;
}

CheckupEvidence CountEvidence(UINT nNameId, std::uint64_t qwCount, const char* pszFigure) {
    CheckupEvidence evidence;
    evidence.nNameId = nNameId;
    evidence.pszValueFormat = "%d";
    evidence.args.push_back(DecimalText(qwCount));
    evidence.pszFigure = pszFigure;
    evidence.qwFigure = qwCount;
    return evidence;
}

CheckupEvidence TextEvidence(CString strSubject, UINT nNameId, CString strText) {
    CheckupEvidence evidence;
    evidence.strSubject = std::move(strSubject);
    evidence.nNameId = nNameId;
    // The text is passed as an argument and not as the format, so a % inside a firmware string is
    // shown as it stands.
    evidence.args.push_back(std::move(strText));
    return evidence;
}

CString HandleText(WORD wHandle) {
    CString strText;
    strText.Format("0x%04X", static_cast<unsigned>(wHandle));
    return strText;
}

// Takes the first usable name, so a locator reading "Not Specified" gives way to the bank locator.
// The false keeps names such as "0", and the handle means that the label is never empty.
CString DeviceLabel(const MemoryDeviceFacts& device) {
    if (!device.strDeviceLocator.IsEmpty() && !IsPlaceholderText(device.strDeviceLocator, false)) return device.strDeviceLocator;
    if (!device.strBankLocator.IsEmpty() && !IsPlaceholderText(device.strBankLocator, false)) return device.strBankLocator;
    return HandleText(device.wHandle);
}

void EvidenceList::Add(CheckupEvidence evidence) {
    // The counter rises on every call, stored or not: with a limit of 16 the seventeenth item is
    // only counted.
    if (m_nCount++ < kCheckupThresholds.nMaxListedItems)
        m_pFinding->evidence.push_back(std::move(evidence));
}

// Belongs after the last Add, and once only, since each call past the limit appends another row.
// 20 items give a closing row with "4", exactly 16 give none.
void EvidenceList::Finish() {
    if (m_nCount <= kCheckupThresholds.nMaxListedItems) return;
    CheckupEvidence others;
    others.nNameId = IDS_CHECKUP_OTHERS;
    others.nValueId = IDS_CHECKUP_ITEM_COUNT;
    others.args.push_back(DecimalText(static_cast<std::uint64_t>(m_nCount - kCheckupThresholds.nMaxListedItems)));
    m_pFinding->evidence.push_back(std::move(others));
}

MemoryFinding NewFinding(const char* pszKey, CheckupSeverity severity, UINT nTextId) {
    // Filled by position; the text arguments and the evidence start empty for the rule to fill.
    return MemoryFinding{pszKey, severity, nTextId, {}, {}};
}

// --- placeholders ---

namespace {

// Texts firmware leaves unfilled, compared without case.
const char* const kPlaceholderTexts[] = {
    "To Be Filled By O.E.M.", "Not Specified", "Unknown", "None", "NO DIMM", "Undefined",
};

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// True when every non-blank character of the text is ch (in either case), and there is one.
bool IsAllOf(const char* pszBegin, const char* pszEnd, char ch) {
    // Stays false for a text without any non-blank character. ch has to be given in upper case,
    // since only the text is converted.
    bool bAny = false;
    for (const char* p = pszBegin; p < pszEnd; ++p) {
        if (IsBlank(*p)) continue;
        // The cast keeps bytes from 0x80 up, such as those of double-byte characters, from
        // reaching toupper as negative values.
        if (std::toupper(static_cast<unsigned char>(*p)) != ch) return false;
        bAny = true;
    }
    return bAny;
}

bool EqualsNoCase(const char* pszBegin, const char* pszEnd, const char* pszText) {
    const size_t nLength = std::strlen(pszText);
    // Equal lengths are settled first, so the loop cannot run past pszEnd.
    if (static_cast<size_t>(pszEnd - pszBegin) != nLength) return false;
    for (size_t i = 0; i < nLength; ++i)
        if (std::toupper(static_cast<unsigned char>(pszBegin[i])) != std::toupper(static_cast<unsigned char>(pszText[i])))
            return false;
    return true;
}

}  // namespace

bool IsPlaceholderText(const char* pszText, bool bIdentification) {
    // Absent is not the same as unfilled: null and the empty string are no placeholder, while a
    // text of blanks only is one.
    if (pszText == nullptr || *pszText == '\0') return false;
    const char* pBegin = pszText;
    const char* pEnd = pszText + std::strlen(pszText);
    while (pBegin < pEnd && IsBlank(*pBegin)) ++pBegin;
    while (pEnd > pBegin && IsBlank(pEnd[-1])) --pEnd;
    if (pBegin == pEnd) return true;
    // The whole trimmed text must match: " unknown " does, "Unknown-A1" does not.
    for (const char* pszPlaceholder : kPlaceholderTexts)
        if (EqualsNoCase(pBegin, pEnd, pszPlaceholder)) return true;
    // Only for identification strings: "00000000" and "ffff" are placeholders there, "0F0F" is
    // not, as each test accepts a single character.
    return bIdentification && (IsAllOf(pBegin, pEnd, '0') || IsAllOf(pBegin, pEnd, 'F'));
}
