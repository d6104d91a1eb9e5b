// checkup_view.cpp - the memory check-up as the stand-in host shows it.
#include "host/qlncheck/checkup_view.h"

#include "host/qlncheck/host_options.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/report_output.h"
#include "host/qlncheck/text_output.h"
#include "host/qlncheck/tree_output.h"
#include "items/info_item.h"
#include "memory/checkup_items.h"
#include "memory/memory_checkup.h"
#include "memory/memory_items.h"
#include "module/display_text.h"

namespace {

// The conversion has to come before the quoting. In CP932 the second byte of a character can be
// 0x5C, the code of a backslash, and quoting the raw bytes would escape it and break the
// character.
std::string Utf8(const CString& strText) { return JsonQuote(Cp932ToUtf8(strText)); }

// Ends without a comma or line end after the closing brace, as CheckupFindingsJson adds the one
// that fits the finding's place in the array.
std::string FindingJson(const MemoryFinding& finding, const std::string& indent) {
    std::string out = indent + "{\n";
    out += indent + "  \"key\": " + JsonQuote(finding.pszKey) + ",\n";
    out += indent + "  \"severity\": " + JsonQuote(CheckupSeverityName(finding.severity)) + ",\n";
    out += indent + "  \"text\": " + Utf8(CheckupFindingText(finding)) + ",\n";
    std::string figures;
    for (const CheckupEvidence& evidence : finding.evidence) {
        // Evidence without a figure name is left out of "figures" but still appears in the
        // "evidence" list below.
        if (evidence.pszFigure == nullptr) continue;
        // The comma depends on what has been written, not on the index, so skipped evidence at the
        // front leaves no stray comma.
        if (!figures.empty()) figures += ", ";
        figures += JsonQuote(evidence.pszFigure) + ": " + std::to_string(evidence.qwFigure);
    }
    out += indent + "  \"figures\": {" + figures + "},\n";
    out += indent + "  \"evidence\": [";
    for (size_t i = 0; i < finding.evidence.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += indent + "    {\"name\": " + Utf8(CheckupEvidenceName(finding.evidence[i])) +
               ", \"value\": " + Utf8(CheckupEvidenceValue(finding.evidence[i])) + "}";
    }
    // With no evidence the bracket closes on the same line, giving "[]"; otherwise it gets a line
    // of its own.
    out += finding.evidence.empty() ? "]\n" : "\n" + indent + "  ]\n";
    return out + indent + "}";
}

}  // namespace

MemoryCheckupReadings CheckupReadings(const HostOptions& options, bool bMachineTables) {
    MemoryCheckupReadings readings = bMachineTables ? SystemMemoryCheckupReadings() : MemoryCheckupReadings();
    // The options are applied after the system's readings, so they win where both have a figure.
    if (options.bHasUsable) {
        readings.bHasTotalPhysical = true;
        // Widened before multiplying: 4096 MB is 4294967296 bytes, one more than 32 bits can hold.
        readings.qwTotalPhysicalBytes = static_cast<std::uint64_t>(options.nUsableMb) * 1024 * 1024;
    }
    if (options.nOsBits != 0) readings.nOsBits = options.nOsBits;
    // Sets both the mark that the bit is known and the bit itself; without --virtual the readings
    // keep what they had.
    if (options.bVirtual) readings.bHasHypervisorBit = readings.bHypervisorBit = true;
    return readings;
}

std::vector<MemoryFinding> CheckupFindings(const MemoryCheckupReadings& readings) {
    return DecideMemoryFindings(GatherMemoryFacts(readings));
}

std::string CheckupFindingsJson(const std::vector<MemoryFinding>& findings, int nIndent) {
    if (findings.empty()) return "[]";
    const std::string indent(static_cast<size_t>(nIndent), ' ');
    std::string out = "[\n";
    for (size_t i = 0; i < findings.size(); ++i) {
        // Objects sit two blanks deeper than the array: with nIndent 2 their braces start after
        // four blanks and the closing bracket after two.
        out += FindingJson(findings[i], indent + "  ");
        out += i + 1 < findings.size() ? ",\n" : "\n";
    }
    return out + indent + "]";
}

std::string CheckupJson(const std::vector<MemoryFinding>& findings) {
    // The search for the highest relies on the severities being declared in rising order from
    // kSeverityNone. With no findings it stays at that value, which is written as null.
    CheckupSeverity highest = kSeverityNone;
    for (const MemoryFinding& finding : findings)
        if (finding.severity > highest) highest = finding.severity;
    return "{\n  " + JsonDocumentHead(kCheckupSchema) + ",\n  \"checkup\": " + Utf8(MemoryText(IDS_MEMORY_CHECKUP)) +
           ",\n  \"severity\": " +
           (highest == kSeverityNone ? std::string("null") : JsonQuote(CheckupSeverityName(highest))) +
           ",\n  \"findings\": " + CheckupFindingsJson(findings, 2) + "\n}\n";
}

std::string CheckupOutput(const HostOptions& options, const MemoryCheckupReadings& readings) {
    // JSON is built from the findings themselves and returns before an item tree is made; text and
    // report go through the module's items.
    if (options.output == HostOptions::kJson) return CheckupJson(CheckupFindings(readings));
    CInfoItem root;
    GetMemoryCheckupWith(readings, &root);
    // The root serves as a parent to collect the result, so its first child is shown and not the
    // root. It has to stay alive until the output is built from that child.
    const CInfoItem* pCheckup = root.m_children.GetHead();
    const bool bUtf8 = options.encoding == HostOptions::kUtf8;
    return options.output == HostOptions::kReport ? ItemTreeReport(pCheckup, options.nWidth, bUtf8)
                                                  : ItemTreeText(pCheckup, bUtf8);
}
