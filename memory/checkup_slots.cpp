// checkup_slots.cpp - the arrays' sockets: upgrade room, a maximum that cannot be right,
// modules soldered to the board, and an array that runs on one module.
#include <cstdint>
#include <utility>

#include "memory/checkup_names.h"
#include "memory/checkup_rule_parts.h"
#include "module/display_text.h"

namespace {

// Form factors of memory that is part of the board: Chip, Row of chips, Die.
bool IsOnBoard(BYTE nFormFactor) { return nFormFactor == 0x05 || nFormFactor == 0x0B || nFormFactor == 0x10; }

// The arrays' sockets and maxima summed; each known only when every array states it.
struct ArrayFigures {
    // Both flags start true and one array can clear them, so an empty array list would leave them
    // true with sums of 0; DecideSlots returns before that can happen.
    bool bHasSockets = true;
    std::uint64_t qwSockets = 0;
    bool bHasMaximum = true;
    std::uint64_t qwMaximumKb = 0;
};

ArrayFigures SumArrays(const MemoryFacts& facts) {
    ArrayFigures figures;
    for (const MemoryArrayFacts& array : facts.arrays) {
        // A count of 0 counts as not stated. One such array clears the flag for the whole sum,
        // since the total would otherwise come out too low: arrays of 4 and 0 add up to 4, yet no
        // socket finding follows.
        if (array.wDeviceCount == 0) figures.bHasSockets = false;
        figures.qwSockets += array.wDeviceCount;
        if (!array.bHasMaximum) figures.bHasMaximum = false;
        // A sum that wrapped round would look like a tiny maximum and raise slots.max_unreliable
        // without cause.
        figures.qwMaximumKb = SaturatingAdd(figures.qwMaximumKb, array.qwMaximumKb);
    }
    return figures;
}

// Goes over the devices twice: first to count, so that nothing is reported without on-board memory
// and the total comes ahead of the list, then to add one line per module.
void DecideSoldered(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    MemoryFinding finding = NewFinding("slots.soldered", kSeverityInfo, IDS_CHECKUP_SLOTS_SOLDERED);
    int nSoldered = 0;
    for (const MemoryDeviceFacts& device : facts.devices)
        if (device.IsPopulated() && IsOnBoard(device.nFormFactor)) ++nSoldered;
    if (nSoldered == 0) return;
    finding.textArgs = {DecimalText(static_cast<std::uint64_t>(nSoldered))};
    finding.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, static_cast<std::uint64_t>(nSoldered), "soldered"));
    EvidenceList list(&finding);
    for (const MemoryDeviceFacts& device : facts.devices)
        if (device.IsPopulated() && IsOnBoard(device.nFormFactor))
            list.Add(TextEvidence(DeviceLabel(device), 0, CheckupFormFactorName(device.nFormFactor)));
    // The list works on this finding through its address, so it is finished before the finding is
    // moved away.
    list.Finish();
    pFindings->push_back(std::move(finding));
}

}  // namespace

// Adds up to three findings: slots.room when every array states its sockets, slots.max_unreliable
// when the stated maximum is below what is installed, and slots.soldered from the devices alone.
void DecideSlots(const MemoryFacts& facts, const CheckupTotals& totals, std::vector<MemoryFinding>* pFindings) {
    if (facts.arrays.empty()) return;
    const ArrayFigures figures = SumArrays(facts);
    const bool bHasMaximum = figures.bHasMaximum && totals.bHasPopulatedSize;
    // Stays false while either figure is unknown, so a missing maximum is never reported as one
    // that is too low.
    const bool bMaximumBelow = bHasMaximum && figures.qwMaximumKb < totals.qwPopulatedKb;
    if (figures.bHasSockets) {
        const std::uint64_t qwPopulated = static_cast<std::uint64_t>(totals.nPopulated);
        // The figures are unsigned: 2 sockets with 3 populated devices would wrap to a huge count,
        // so this gives 0 free instead.
        const std::uint64_t qwFree = figures.qwSockets > qwPopulated ? figures.qwSockets - qwPopulated : 0;
        const bool bHasRoom = bHasMaximum && !bMaximumBelow;
        const std::uint64_t qwRoomKb = bHasRoom ? figures.qwMaximumKb - totals.qwPopulatedKb : 0;
        // With every socket taken the room is there only for larger modules.
        const UINT nTextId = qwFree == 0 ? (bHasRoom ? IDS_CHECKUP_SLOTS_FULL_ROOM : IDS_CHECKUP_SLOTS_FULL)
                                         : (bHasRoom ? IDS_CHECKUP_SLOTS_ROOM : IDS_CHECKUP_SLOTS_FREE);
        MemoryFinding finding = NewFinding("slots.room", kSeverityInfo, nTextId);
        finding.textArgs = {DecimalText(figures.qwSockets)};
        // The arguments must follow the placeholders of the text chosen above, so these conditions
        // mirror that choice. With 4 sockets, 2 populated, a maximum of 65536 MB and 16384 MB
        // installed, they are 4, 2 and 49152.
        if (qwFree != 0) finding.textArgs.push_back(DecimalText(qwFree));
        if (bHasRoom) finding.textArgs.push_back(DecimalText(MegabytesOf(qwRoomKb)));
        finding.evidence.push_back(CountEvidence(IDS_SLOT_COUNT, figures.qwSockets, "sockets"));
        finding.evidence.push_back(CountEvidence(IDS_CHECKUP_POPULATED, qwPopulated, "populated"));
        finding.evidence.push_back(CountEvidence(IDS_CHECKUP_FREE_SLOTS, qwFree, "free"));
        if (figures.bHasMaximum) finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_MAXIMUM, figures.qwMaximumKb, "maximum_mb"));
        if (totals.bHasPopulatedSize)
            finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_INSTALLED, totals.qwPopulatedKb, "installed_mb"));
        if (bHasRoom) finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_ROOM, qwRoomKb, "room_mb"));
        pFindings->push_back(std::move(finding));
    }
    if (bMaximumBelow) {
        MemoryFinding finding = NewFinding("slots.max_unreliable", kSeverityAdvisory, IDS_CHECKUP_SLOTS_MAX_UNRELIABLE);
        finding.textArgs = {DecimalText(MegabytesOf(figures.qwMaximumKb)), DecimalText(MegabytesOf(totals.qwPopulatedKb))};
        finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_MAXIMUM, figures.qwMaximumKb, "maximum_mb"));
        finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_INSTALLED, totals.qwPopulatedKb, "installed_mb"));
        pFindings->push_back(std::move(finding));
    }
    DecideSoldered(facts, pFindings);
}

// An array of two sockets or more that holds one module.
void DecideChannels(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    // Both vectors run parallel to facts.arrays, so nArray of each populated device must be a
    // valid index there; the subscripts below don't check it.
    std::vector<int> populated(facts.arrays.size(), 0);
    std::vector<const MemoryDeviceFacts*> lone(facts.arrays.size(), nullptr);
    for (const MemoryDeviceFacts& device : facts.devices) {
        if (!device.IsPopulated()) continue;
        ++populated[static_cast<size_t>(device.nArray)];
        // Later devices overwrite earlier ones, so the pointer names the only module just where
        // the count is 1.
        lone[static_cast<size_t>(device.nArray)] = &device;
    }
    MemoryFinding finding = NewFinding("channels.single", kSeverityAdvisory, IDS_CHECKUP_CHANNELS_SINGLE);
    std::vector<CheckupEvidence> arrays;
    for (size_t i = 0; i < facts.arrays.size(); ++i) {
        // With 2 sockets and 1 module an array is listed; with 4 sockets and 2 modules it is not.
        // A count of 0, meaning not stated, is passed over too.
        if (facts.arrays[i].wDeviceCount < 2 || populated[i] != 1) continue;
        CheckupEvidence evidence;
        evidence.strSubject = DeviceLabel(*lone[i]);
        evidence.nValueId = IDS_CHECKUP_ONE_OF_SOCKETS;
        evidence.args.push_back(DecimalText(facts.arrays[i].wDeviceCount));
        arrays.push_back(std::move(evidence));
    }
    if (arrays.empty()) return;
    // Counts every array found, even when the list after it is cut short.
    finding.evidence.push_back(CountEvidence(IDS_CHECKUP_ARRAY, arrays.size(), "arrays"));
    EvidenceList list(&finding);
    for (CheckupEvidence& evidence : arrays) list.Add(std::move(evidence));
    list.Finish();
    pFindings->push_back(std::move(finding));
}
