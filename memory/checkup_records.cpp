// checkup_records.cpp - what the records say of themselves and of the machine: logged
// errors, a virtual machine, placeholder texts, persistent memory.
#include <cstdint>
#include <utility>

#include "memory/checkup_names.h"
#include "memory/checkup_rule_parts.h"
#include "module/display_text.h"

namespace {

// Error Type codes that are no error: absent, Unknown, OK.
bool IsError(BYTE nErrorType) { return nErrorType != 0 && nErrorType != 2 && nErrorType != 3; }
// Corrected single-bit error, corrected error.
bool IsCorrected(BYTE nErrorType) { return nErrorType == 0x0C || nErrorType == 0x0D; }

// The quotes keep a text made only of blanks visible in the evidence.
CString Quoted(const CString& strText) { return "\"" + strText + "\""; }

// Adds one evidence row when the text is a placeholder. An empty text adds none, as
// IsPlaceholderText answers false for it. bIdentification also turns on the test for texts of only
// zeros or only Fs.
void CheckText(EvidenceList* pList, const MemoryDeviceFacts& device, UINT nNameId, const CString& strText,
               bool bIdentification) {
    if (IsPlaceholderText(strText, bIdentification)) pList->Add(TextEvidence(DeviceLabel(device), nNameId, Quoted(strText)));
}

}  // namespace

// Gathers the rows first and builds the finding afterwards, because the number of modules appears
// in the text and in the first evidence row. The finding starts as a warning and can only rise to
// critical.
void DecideErrors(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    MemoryFinding finding = NewFinding("errors.logged", kSeverityWarning, IDS_CHECKUP_ERRORS_LOGGED);
    std::vector<CheckupEvidence> items;
    for (const MemoryDeviceFacts& device : facts.devices) {
        // Both conditions must hold: a record with a structure type and an error code that IsError
        // accepts. Whether the device is populated is not asked.
        if (device.nErrorStructureType == 0 || !IsError(device.nErrorType)) continue;
        // One error that is not a corrected one makes the whole finding critical: 0x0C on one
        // module and 0x0E on another end as critical. Code 1, "Other", counts as uncorrected here
        // as well.
        if (!IsCorrected(device.nErrorType)) finding.severity = kSeverityCritical;
        items.push_back(TextEvidence(DeviceLabel(device), 0, CheckupErrorTypeName(device.nErrorType)));
    }
    if (items.empty()) return;
    finding.textArgs = {DecimalText(items.size())};
    finding.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, items.size(), "modules"));
    EvidenceList list(&finding);
    for (CheckupEvidence& evidence : items) list.Add(std::move(evidence));
    list.Finish();
    pFindings->push_back(std::move(finding));
}

// Either bit alone is enough. The result also steers DecideMemoryFindings, which leaves out the
// slot, channel, mixed module and error correction rules when it is true.
bool DecideVirtual(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    // Each bit counts only together with its presence flag; a bit that was not recorded is treated
    // as not set.
    const bool bBios = facts.bHasBiosVirtualBit && facts.bBiosVirtualBit;
    const bool bHypervisor = facts.system.bHasHypervisorBit && facts.system.bHypervisorBit;
    if (!bBios && !bHypervisor) return false;
    MemoryFinding finding = NewFinding("machine.virtual", kSeverityInfo, IDS_CHECKUP_MACHINE_VIRTUAL);
    // The lambda writes into finding by reference, so its calls must come before finding is moved
    // into the result.
    const auto addBit = [&finding](UINT nNameId, const char* pszFigure) {
        CheckupEvidence evidence;
        evidence.nNameId = nNameId;
        evidence.nValueId = IDS_CHECKUP_BIT_SET;
        evidence.pszFigure = pszFigure;
        evidence.qwFigure = 1;
        finding.evidence.push_back(std::move(evidence));
    };
    if (bBios) addBit(IDS_CHECKUP_BIOS_VIRTUAL, "bios_virtual_bit");
    if (bHypervisor) addBit(IDS_CHECKUP_HYPERVISOR, "hypervisor_bit");
    // Manufacturer and product are context for the reader and have no part in the decision.
    if (!facts.strSystemManufacturer.IsEmpty())
        finding.evidence.push_back(TextEvidence(CString(), IDS_MANUFACTURER, facts.strSystemManufacturer));
    if (!facts.strSystemProduct.IsEmpty())
        finding.evidence.push_back(TextEvidence(CString(), IDS_CHECKUP_PRODUCT, facts.strSystemProduct));
    pFindings->push_back(std::move(finding));
    return true;
}

// Locators of every device, identification strings of populated ones, sizes that promise
// an Extended Size the record lacks, and arrays holding more modules than they have sockets.
void DecidePlaceholders(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    MemoryFinding finding = NewFinding("records.placeholder", kSeverityInfo, IDS_CHECKUP_RECORDS_PLACEHOLDER);
    finding.evidence.push_back(CheckupEvidence());  // the count, filled in below
    // Made after the empty first row was added, so the list's own rows follow it and Count()
    // leaves it out.
    EvidenceList list(&finding);
    std::vector<std::uint64_t> populated(facts.arrays.size(), 0);
    for (const MemoryDeviceFacts& device : facts.devices) {
        // Locators are checked before the populated test because an empty socket has them too.
        // They pass false, so a socket simply named "0" is not reported.
        CheckText(&list, device, IDS_CHECKUP_LOCATOR, device.strDeviceLocator, false);
        CheckText(&list, device, IDS_BANK, device.strBankLocator, false);
        if (!device.IsPopulated()) continue;
        // Persistent modules count here too, as they also occupy a socket. As in DecideEcc, nArray
        // must be a valid index into facts.arrays.
        ++populated[static_cast<size_t>(device.nArray)];
        CheckText(&list, device, IDS_MANUFACTURER, device.strManufacturer, true);
        CheckText(&list, device, IDS_SERIAL_NUMBER, device.strSerialNumber, true);
        CheckText(&list, device, IDS_PART_NUMBER, device.strPartNumber, true);
        // Independent of the text checks, so one device can add several rows.
        if (device.bSizeWantsExtended) {
            CheckupEvidence evidence;
            evidence.strSubject = DeviceLabel(device);
            evidence.nNameId = IDS_INSTALLED_SIZE;
            evidence.nValueId = IDS_CHECKUP_SIZE_WITHOUT_EXTENDED;
            list.Add(evidence);
        }
    }
    for (size_t i = 0; i < facts.arrays.size(); ++i) {
        const MemoryArrayFacts& array = facts.arrays[i];
        // A device count of 0 gives nothing to compare with. Five populated devices in an array of
        // four sockets are reported, four in four are not.
        if (array.wDeviceCount == 0 || populated[i] <= array.wDeviceCount) continue;
        CheckupEvidence evidence;
        evidence.strSubject = HandleText(array.wHandle);
        evidence.nNameId = IDS_CHECKUP_ARRAY;
        evidence.nValueId = IDS_CHECKUP_POPULATED_OF_COUNT;
        evidence.args = {DecimalText(populated[i]), DecimalText(array.wDeviceCount)};
        list.Add(evidence);
    }
    // Nothing was found, so the finding is dropped together with its empty first row.
    if (list.Count() == 0) return;
    list.Finish();
    finding.textArgs = {DecimalText(static_cast<std::uint64_t>(list.Count()))};
    // Count() covers the rows beyond the listing limit as well: with 20 placeholders the first row
    // says 20, sixteen are listed and the closing row counts 4. The figure counts entries, not
    // devices.
    finding.evidence.front() = CountEvidence(IDS_CHECKUP_PLACEHOLDERS, static_cast<std::uint64_t>(list.Count()), "placeholders");
    pFindings->push_back(std::move(finding));
}

// Devices of persistent memory; their sizes are left out of the installed figure.
void DecidePersistent(const MemoryFacts& facts, std::vector<MemoryFinding>* pFindings) {
    MemoryFinding finding = NewFinding("memory.persistent", kSeverityInfo, IDS_CHECKUP_MEMORY_PERSISTENT);
    std::vector<CheckupEvidence> items;
    std::uint64_t qwTotalKb = 0;
    for (const MemoryDeviceFacts& device : facts.devices) {
        if (!device.IsPopulated() || !device.IsPersistent()) continue;
        // A module of unknown size is still listed and counted, but adds nothing to the total.
        if (device.size == kSizeKnown) qwTotalKb = SaturatingAdd(qwTotalKb, device.qwSizeKb);
        CheckupEvidence evidence;
        evidence.strSubject = DeviceLabel(device);
        // The format and the number of arguments must change together. 134217728 KB with
        // technology 6 reads "131072 MB, NVDIMM-P"; without a known size the format keeps its
        // default and only the second text is passed.
        if (device.size == kSizeKnown) {
            evidence.pszValueFormat = "%s MB, %s";
            evidence.args.push_back(DecimalText(MegabytesOf(device.qwSizeKb)));
        }
        // Outside codes 4 to 7 the non-volatile size stands in for the technology: 17179869184
        // bytes give 16384 MB.
        evidence.args.push_back(device.nTechnology >= 4 && device.nTechnology <= 7
                                    ? CheckupTechnologyName(device.nTechnology)
                                    : "Non-volatile Size " + DecimalText(device.qwNonVolatileBytes / (1024 * 1024)) + " MB");
        items.push_back(std::move(evidence));
    }
    if (items.empty()) return;
    finding.textArgs = {DecimalText(MegabytesOf(qwTotalKb)), DecimalText(items.size())};
    // Total and count go in ahead of the list, so they do not use up its limit.
    finding.evidence.push_back(MegabytesEvidence(IDS_CHECKUP_PERSISTENT, qwTotalKb, "persistent_mb"));
    finding.evidence.push_back(CountEvidence(IDS_CHECKUP_MODULES, items.size(), "modules"));
    EvidenceList list(&finding);
    for (CheckupEvidence& evidence : items) list.Add(std::move(evidence));
    list.Finish();
    pFindings->push_back(std::move(finding));
}
