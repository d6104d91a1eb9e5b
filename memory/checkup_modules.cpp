// checkup_modules.cpp - the populated modules against each other and against the board:
// speed below the rated one, mixed speeds, mixed modules, error correction.
#include <cstdint>
#include <map>
#include <utility>

#include "memory/checkup_names.h"
#include "memory/checkup_rule_parts.h"
#include "module/display_text.h"

namespace {

// Memory Type codes that say nothing: absent, Other, Unknown.
bool IsKnownMemoryType(BYTE nType) { return nType > 2; }

// A manufacturer or part number as compared: blanks around it dropped; a placeholder or an
// absent text is unknown (empty).
CString ComparableText(const CString& strText) {
    // The empty result matters: DistinctValues::Add ignores it, so a module whose part number
    // reads "Unknown" or "0000" never counts as different.
    if (IsPlaceholderText(strText, true)) return CString();
    CString strTrimmed = strText;
    // With the blanks gone, " AB12 " and "AB12" compare as the same value.
    strTrimmed.Trim();
    return strTrimmed;
}

// The distinct known values of one property, in the order first seen; collecting stops
// past the listing limit, which is all a difference needs.
class DistinctValues {
public:
    void Add(CString strValue) {
        // The test is > and not >=, so one value more than the limit is kept: with a limit of 8
        // the ninth is stored. It is never shown itself, but tells Joined that the list was cut.
        if (strValue.IsEmpty() || static_cast<int>(m_values.size()) > kCheckupThresholds.nMaxListedValues) return;
        for (const CString& strKnown : m_values)
            if (strKnown == strValue) return;
        m_values.push_back(std::move(strValue));
    }
    bool Differ() const { return m_values.size() > 1; }
    // The values joined by ", ", the ones past the listing limit as "...".
    CString Joined() const {
        CString strJoined;
        for (size_t i = 0; i < m_values.size(); ++i) {
            if (i > 0) strJoined += ", ";
            // Nine stored values come out as the first eight followed by ", ...".
            if (static_cast<int>(i) == kCheckupThresholds.nMaxListedValues) {
                strJoined += "...";
                break;
            }
            strJoined += m_values[i];
        }
        return strJoined;
    }

private:
    std::vector<CString> m_values;
};

CString SpeedText(DWORD dwSpeed) {
    CString strText;
    strText.Format("%u MT/s", static_cast<unsigned>(dwSpeed));
    return strText;
}

CString MegabytesText(std::uint64_t qwKb) { return DecimalText(MegabytesOf(qwKb)) + " MB"; }

}  // namespace

// Configured Memory Speed below Speed; populated modules running at different speeds.
void DecideSpeed(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    // One pass over the devices gathers both findings. They are appended in a fixed order, below
    // the rated speed first and mixed speeds second, and either can appear without the other.
    MemoryFinding below = NewFinding("speed.below_rated", kSeverityAdvisory, IDS_CHECKUP_SPEED_BELOW_RATED);
    // The list keeps a pointer to the finding, so the finding may be moved away only after Finish.
    EvidenceList belowList(&below);
    std::vector<CheckupEvidence> belowItems;
    MemoryFinding mixed = NewFinding("speed.mixed", kSeverityInfo, IDS_CHECKUP_SPEED_MIXED);
    std::vector<CheckupEvidence> mixedItems;
    DWORD dwSlowest = 0;
    DWORD dwFastest = 0;
    for (const MemoryDeviceFacts& device : facts.devices) {
        // A configured speed of 0 is no figure. Letting it through would make the module look
        // slower than its rating and would upset the use of 0 as "not set yet" in dwSlowest.
        if (!device.IsPopulated() || device.dwConfiguredSpeed == 0) continue;
        // A module rated 3200 and configured at 2666 is listed with the arguments "2666" and
        // "3200". An unknown rating proves nothing, so such a module still counts only for the
        // mixed speeds.
        if (device.dwSpeed != 0 && device.dwConfiguredSpeed < device.dwSpeed) {
            CheckupEvidence evidence;
            evidence.strSubject = DeviceLabel(device);
            evidence.nValueId = IDS_CHECKUP_SPEED_OF_RATED;
            evidence.args.reserve(2);
            evidence.args.push_back(DecimalText(device.dwConfiguredSpeed));
            evidence.args.push_back(DecimalText(device.dwSpeed));
            belowItems.push_back(std::move(evidence));
        }
        // The first usable speed sets both ends; speeds of 3200, 2666 and 3200 end as slowest 2666
        // and fastest 3200.
        if (dwSlowest == 0 || device.dwConfiguredSpeed < dwSlowest) dwSlowest = device.dwConfiguredSpeed;
        if (device.dwConfiguredSpeed > dwFastest) dwFastest = device.dwConfiguredSpeed;
        mixedItems.push_back(TextEvidence(DeviceLabel(device), 0, SpeedText(device.dwConfiguredSpeed)));
    }
    if (!belowItems.empty()) {
        below.textArgs = {DecimalText(belowItems.size())};
        // The count row goes straight into the evidence, not through the list, so it comes first
        // and takes none of the places the listing limit allows.
        below.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, belowItems.size(), "modules"));
        for (CheckupEvidence& evidence : belowItems) belowList.Add(std::move(evidence));
        belowList.Finish();
        pFindings->push_back(std::move(below));
    }
    // Both are still 0 when no module gave a speed, so that case ends here too.
    if (dwSlowest != dwFastest) {
        mixed.textArgs = {DecimalText(dwSlowest), DecimalText(dwFastest)};
        mixed.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, mixedItems.size(), "modules"));
        EvidenceList mixedList(&mixed);
        for (CheckupEvidence& evidence : mixedItems) mixedList.Add(std::move(evidence));
        mixedList.Finish();
        pFindings->push_back(std::move(mixed));
    }
}

// Populated volatile modules that differ in size, type, speed, manufacturer or part number;
// an unknown value is no difference.
void DecideMixedModules(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    // One collector per property; the texts that will be displayed are also what is compared.
    DistinctValues sizes, types, speeds, makers, parts;
    std::uint64_t qwModules = 0;
    for (const MemoryDeviceFacts& device : facts.devices) {
        if (!device.IsPopulated() || device.IsPersistent()) continue;
        ++qwModules;
        // Sizes are compared in whole megabytes: 8388608 KB becomes "8192 MB", and a difference of
        // less than one megabyte can vanish in the rounding.
        if (device.size == kSizeKnown) sizes.Add(MegabytesText(device.qwSizeKb));
        // A code the name list lacks still takes part, because it comes back as its hexadecimal
        // text, distinct for each code.
        if (IsKnownMemoryType(device.nMemoryType)) types.Add(CheckupMemoryTypeName(device.nMemoryType));
        if (device.dwSpeed != 0) speeds.Add(SpeedText(device.dwSpeed));
        makers.Add(ComparableText(device.strManufacturer));
        parts.Add(ComparableText(device.strPartNumber));
    }
    // The order of this table is the order of the evidence rows.
    const struct {
        UINT nNameId;
        const DistinctValues* pValues;
    } properties[] = {
        {IDS_INSTALLED_SIZE, &sizes}, {IDS_MEMORY_TYPE, &types}, {IDS_SPEED, &speeds},
        {IDS_MANUFACTURER, &makers},  {IDS_PART_NUMBER, &parts},
    };
    // Only differing memory types raise the finding to a warning with its own text; differences in
    // size, speed, manufacturer or part number alone stay informational.
    const bool bTypesDiffer = types.Differ();
    MemoryFinding finding = NewFinding("modules.mixed", bTypesDiffer ? kSeverityWarning : kSeverityInfo,
                                       bTypesDiffer ? IDS_CHECKUP_MODULES_MIXED_TYPES : IDS_CHECKUP_MODULES_MIXED);
    finding.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, qwModules, "modules"));
    for (const auto& property : properties)
        if (property.pValues->Differ()) finding.evidence.push_back(TextEvidence(CString(), property.nNameId, property.pValues->Joined()));
    // The count row is there in any case, so a second row means that at least one property
    // differs.
    if (finding.evidence.size() > 1) pFindings->push_back(std::move(finding));
}

// Each array's Memory Error Correction against its modules' widths: a module whose Total
// Width exceeds its Data Width carries check bits.
void DecideEcc(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    // Both counters run parallel to facts.arrays. The nArray of every device counted here must be
    // a valid index into it.
    std::vector<std::uint64_t> wide(facts.arrays.size(), 0);
    std::vector<std::uint64_t> narrow(facts.arrays.size(), 0);
    for (const MemoryDeviceFacts& device : facts.devices) {
        if (!device.IsPopulated() || device.IsPersistent()) continue;
        // 0 and 0xFFFF are taken as widths not known; such a module enters neither counter and
        // cannot sway the result.
        if (device.wTotalWidth == 0xFFFF || device.wDataWidth == 0xFFFF || device.wTotalWidth == 0 || device.wDataWidth == 0)
            continue;
        // A total of 72 bits over 64 data bits counts as wide, 64 over 64 as narrow.
        ++(device.wTotalWidth > device.wDataWidth ? wide : narrow)[static_cast<size_t>(device.nArray)];
    }
    // Arrays that lead to the same conclusion share one Outcome, so a board with several arrays
    // gets at most one finding per key.
    struct Outcome {
        const char* pszKey;
        CheckupSeverity severity;
        UINT nTextId;
        DistinctValues methods;
        std::uint64_t qwWide = 0;
        std::uint64_t qwNarrow = 0;
    };
    // The loop below picks these entries by position, so their order must match the indices 0, 1
    // and 2 used there.
    Outcome outcomes[] = {
        {"ecc.active", kSeverityInfo, IDS_CHECKUP_ECC_ACTIVE, {}},
        {"ecc.board_only", kSeverityAdvisory, IDS_CHECKUP_ECC_BOARD_ONLY, {}},
        {"ecc.modules_only", kSeverityInfo, IDS_CHECKUP_ECC_MODULES_ONLY, {}},
    };
    for (size_t i = 0; i < facts.arrays.size(); ++i) {
        const BYTE nMethod = facts.arrays[i].nErrorCorrection;
        Outcome* pOutcome = nullptr;
        // Codes 4 to 7 are the parity, ECC and CRC entries of the name list. One narrow module is
        // enough to move the array to "ecc.board_only": two wide and one narrow give index 1, with
        // 2 and 1 added to its counts.
        if (nMethod >= 4 && nMethod <= 7 && wide[i] + narrow[i] > 0) {
            pOutcome = &outcomes[narrow[i] == 0 ? 0 : 1];
        } else if (nMethod == 3 && wide[i] > 0) {
            // Code 3 is "None": modules with check bits sit on an array that reports no error
            // correction. Narrow modules of the same array are still added to the count below.
            pOutcome = &outcomes[2];
        }
        if (pOutcome == nullptr) continue;
        // Two arrays with the same method name it once, since the collector drops duplicates.
        pOutcome->methods.Add(CheckupErrorCorrectionName(nMethod));
        pOutcome->qwWide += wide[i];
        pOutcome->qwNarrow += narrow[i];
    }
    for (const Outcome& outcome : outcomes) {
        // An array is assigned an outcome only with at least one counted module, so a sum of 0
        // means that no array chose this one.
        if (outcome.qwWide + outcome.qwNarrow == 0) continue;
        MemoryFinding finding = NewFinding(outcome.pszKey, outcome.severity, outcome.nTextId);
        finding.textArgs = {outcome.methods.Joined()};
        finding.evidence.push_back(TextEvidence(CString(), IDS_CHECKUP_ERROR_CORRECTION, outcome.methods.Joined()));
        finding.evidence.push_back(CountEvidence(IDS_CHECKUP_ECC_MODULES, outcome.qwWide, "ecc_modules"));
        finding.evidence.push_back(CountEvidence(IDS_CHECKUP_NON_ECC_MODULES, outcome.qwNarrow, "non_ecc_modules"));
        pFindings->push_back(std::move(finding));
    }
}
