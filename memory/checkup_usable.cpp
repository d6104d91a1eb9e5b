// checkup_usable.cpp - installed against usable memory: why the system may use less memory
// than the modules hold.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "memory/checkup_rule_parts.h"
#include "module/display_text.h"

namespace {

// The address space the mapped ranges of the system-memory arrays cover: ranges that
// overlap (interleaved arrays may each claim the same addresses) count once. Inverted ranges
// count nothing.
struct MappedFigures {
    bool bHasMapped = false;
    std::uint64_t qwMappedKb = 0;
    std::vector<WORD> inverted;
};

MappedFigures SumMappedRanges(const MemoryFacts& facts) {
    MappedFigures mapped;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (const MemoryRangeFacts& range : facts.ranges) {
        if (range.bInverted) {
            mapped.inverted.push_back(range.wHandle);
        } else {
            ranges.emplace_back(range.qwStartBytes, range.qwEndBytes);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::uint64_t qwBytes = 0;
    for (size_t i = 0; i < ranges.size();) {
        const std::uint64_t qwStart = ranges[i].first;
        std::uint64_t qwEnd = ranges[i].second;
        for (++i; i < ranges.size() && ranges[i].first <= qwEnd; ++i) qwEnd = std::max(qwEnd, ranges[i].second);
        qwBytes = SaturatingAdd(qwBytes, SaturatingAdd(qwEnd - qwStart, 1));
    }
    mapped.bHasMapped = !ranges.empty();
    mapped.qwMappedKb = qwBytes / 1024;
    return mapped;
}

// a is at most nPercent % of b.
bool IsWithinPercent(std::uint64_t a, std::uint64_t b, int nPercent) {
    return SaturatingMultiply(a, 100) <= SaturatingMultiply(b, static_cast<std::uint64_t>(nPercent));
}

// The evidence every class of the finding carries, in one order.
void AddUsableEvidence(MemoryFinding* pFinding, const MemoryFacts& facts, const CheckupTotals& totals,
                       const MappedFigures& mapped) {
    const MemoryCheckupReadings& system = facts.system;
    std::vector<CheckupEvidence>& evidence = pFinding->evidence;
    evidence.push_back(MegabytesEvidence(IDS_CHECKUP_INSTALLED, totals.qwInstalledKb, "installed_mb"));
    if (system.bHasTotalPhysical) {
        const std::uint64_t qwUsableKb = system.qwTotalPhysicalBytes / 1024;
        evidence.push_back(MegabytesEvidence(IDS_OS_PHYSICAL, qwUsableKb, "usable_mb"));
        if (qwUsableKb < totals.qwInstalledKb)
            evidence.push_back(MegabytesEvidence(IDS_CHECKUP_GAP, totals.qwInstalledKb - qwUsableKb, "gap_mb"));
    }
    evidence.push_back(MegabytesEvidence(IDS_CHECKUP_SMALLEST_MODULE, totals.qwSmallestKb, "smallest_module_mb"));
    if (system.nOsBits != 0) {
        CheckupEvidence bits;
        bits.nNameId = IDS_CHECKUP_WINDOWS_BITS;
        bits.nValueId = IDS_CHECKUP_BITS_VALUE;
        bits.args.push_back(DecimalText(static_cast<std::uint64_t>(system.nOsBits)));
        bits.pszFigure = "os_bits";
        bits.qwFigure = static_cast<std::uint64_t>(system.nOsBits);
        evidence.push_back(bits);
    }
    if (mapped.bHasMapped) evidence.push_back(MegabytesEvidence(IDS_CHECKUP_MAPPED, mapped.qwMappedKb, "mapped_mb"));
    EvidenceList ignored(pFinding);
    for (WORD wHandle : mapped.inverted) ignored.Add(TextEvidence(CString(), IDS_CHECKUP_IGNORED_RANGE, HandleText(wHandle)));
    ignored.Finish();
    if (system.bHasFirmwareInstalled) {
        const std::uint64_t qwFirmwareKb = system.qwFirmwareInstalledKb;
        evidence.push_back(MegabytesEvidence(IDS_CHECKUP_FIRMWARE_INSTALLED, qwFirmwareKb, "firmware_installed_mb"));
        const std::uint64_t qwDifference =
            qwFirmwareKb > totals.qwInstalledKb ? qwFirmwareKb - totals.qwInstalledKb : totals.qwInstalledKb - qwFirmwareKb;
        if (!IsWithinPercent(qwDifference, totals.qwInstalledKb, kCheckupThresholds.nFirmwareDifferencePercent))
            evidence.push_back(MegabytesEvidence(IDS_CHECKUP_FIRMWARE_DIFFERENCE, qwDifference, "firmware_difference_mb"));
    }
}

}  // namespace

// The classes, first that holds:
//   with the usable figure: limit32 (32-bit Windows, more than 3 GiB installed, at most 4 GiB
//   usable); above_records (usable above installed by more than 2 %); all (gap at most 2 %);
//   a gap of at least the smallest module less 2 % of it: unmapped when the mapped ranges
//   fall short of installed by at least the smallest module, else module_unused; reserved
//   (gap at most 1/8 of installed, below the smallest module); unexplained otherwise.
//   Without it: unmapped as above, else unknown.
void DecideUsable(const MemoryFacts& facts, const CheckupTotals& totals, std::vector<MemoryFinding>* pFindings) {
    if (!totals.bHasInstalled) return;
    const CheckupThresholds& t = kCheckupThresholds;
    const MappedFigures mapped = SumMappedRanges(facts);
    const std::uint64_t qwInstalled = totals.qwInstalledKb;
    const std::uint64_t qwSmallest = totals.qwSmallestKb;
    const bool bUnmapped = mapped.bHasMapped && mapped.qwMappedKb < qwInstalled && qwInstalled - mapped.qwMappedKb >= qwSmallest;
    const CString strInstalled = DecimalText(MegabytesOf(qwInstalled));

    MemoryFinding finding = NewFinding("usable.unknown", kSeverityInfo, IDS_CHECKUP_USABLE_UNKNOWN);
    const auto set = [&finding](const char* pszKey, CheckupSeverity severity, UINT nTextId, std::vector<CString> args) {
        finding.pszKey = pszKey;
        finding.severity = severity;
        finding.nTextId = nTextId;
        finding.textArgs = std::move(args);
    };
    const auto setUnmapped = [&]() {
        set("usable.unmapped", kSeverityWarning, IDS_CHECKUP_USABLE_UNMAPPED,
            {strInstalled, DecimalText(MegabytesOf(mapped.qwMappedKb))});
    };
    if (!facts.system.bHasTotalPhysical) {
        if (bUnmapped) {
            setUnmapped();
        } else {
            finding.textArgs = {strInstalled};
        }
    } else {
        const std::uint64_t qwUsable = facts.system.qwTotalPhysicalBytes / 1024;
        const std::uint64_t qwGap = qwUsable < qwInstalled ? qwInstalled - qwUsable : 0;
        const CString strUsable = DecimalText(MegabytesOf(qwUsable));
        const CString strGap = DecimalText(MegabytesOf(qwGap));
        const bool bModuleSizedGap = SaturatingMultiply(qwGap, 100) >=
                                     SaturatingMultiply(qwSmallest, static_cast<std::uint64_t>(100 - t.nModuleTolerancePercent));
        if (facts.system.nOsBits == 32 && qwInstalled > SaturatingMultiply(t.qwLimit32InstalledMb, 1024) &&
            qwUsable <= SaturatingMultiply(t.qwLimit32UsableMb, 1024)) {
            set("usable.limit32", kSeverityAdvisory, IDS_CHECKUP_USABLE_LIMIT32, {strInstalled, strUsable});
        } else if (qwUsable > qwInstalled && !IsWithinPercent(qwUsable - qwInstalled, qwInstalled, t.nAboveRecordsPercent)) {
            set("usable.above_records", kSeverityAdvisory, IDS_CHECKUP_USABLE_ABOVE_RECORDS, {strUsable, strInstalled});
        } else if (IsWithinPercent(qwGap, qwInstalled, t.nUsableAllPercent)) {
            set("usable.all", kSeverityInfo, IDS_CHECKUP_USABLE_ALL, {strInstalled});
        } else if (bModuleSizedGap) {
            if (bUnmapped) {
                setUnmapped();
            } else {
                set("usable.module_unused", kSeverityWarning, IDS_CHECKUP_USABLE_MODULE_UNUSED, {strGap});
            }
        } else if (SaturatingMultiply(qwGap, static_cast<std::uint64_t>(t.nReservedDivisor)) <= qwInstalled) {
            set("usable.reserved", kSeverityInfo, IDS_CHECKUP_USABLE_RESERVED, {strInstalled, strGap});
        } else {
            set("usable.unexplained", kSeverityAdvisory, IDS_CHECKUP_USABLE_UNEXPLAINED, {strGap});
        }
    }
    AddUsableEvidence(&finding, facts, totals, mapped);
    pFindings->push_back(std::move(finding));
}
