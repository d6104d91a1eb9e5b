// host_options.cpp - parsing the stand-in host's command line, driven by its option table.
#include "host/qlncheck/host_options.h"

#include <cstring>

namespace {

const HostOptionRow kOptionTable[] = {
#define HOST_OPTION(id, name, argument, kind, help) \
    {HostOptionRow::k##id, name, argument, std::strcmp(#kind, "kPath") == 0, help},
#include "host/qlncheck/host_option_table.inc"
#undef HOST_OPTION
};

// A decimal number without sign within [nMin, nMax].
bool ParseNumber(const std::string& text, int nMin, int nMax, int* pValue) {
    if (text.empty() || text.size() > 9) return false;
    int nValue = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        nValue = nValue * 10 + (ch - '0');
    }
    if (nValue < nMin || nValue > nMax) return false;
    *pValue = nValue;
    return true;
}

// "M.m", both parts decimal bytes.
bool ParseVersion(const std::string& text, int* pMajor, int* pMinor) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    return ParseNumber(text.substr(0, dot), 0, 255, pMajor) && ParseNumber(text.substr(dot + 1), 0, 255, pMinor);
}

const HostOptionRow* FindOption(const std::string& name) {
    if (name == "-h") return FindOption("--help");
    for (const HostOptionRow& row : kOptionTable)
        if (name == row.pszName) return &row;
    return nullptr;
}

// What the command line said beyond the options themselves, for the checks of combinations.
struct Given {
    bool bWidth = false;
    bool bEncoding = false;
    bool bJson = false;
    bool bReport = false;
    bool bProbeOption = false;  // --cpuid or --disk
    std::vector<std::string> memoryOptions;
    int nViews = 0;             // --file, --drivers, --expand
    bool bMode = false;
    std::vector<std::string> checkupOptions;  // --usable, --os-bits, --virtual
};

// Applies one option with its argument (empty for a switch).
bool ApplyOption(const HostOptionRow& row, const std::string& value, HostOptions* pOptions, Given* pGiven,
                 std::string* pError) {
    const std::string name = row.pszName;
    switch (row.id) {
        case HostOptionRow::kSmbios:
        case HostOptionRow::kArchive:
        case HostOptionRow::kPage:
            if (value.empty()) {
                *pError = name + " needs a file name";
                return false;
            }
            (row.id == HostOptionRow::kSmbios    ? pOptions->strSmbiosFile
             : row.id == HostOptionRow::kArchive ? pOptions->strArchiveFile
                                                 : pOptions->strPageFile) = value;
            return true;
        case HostOptionRow::kSmbiosVersion:
            if (!ParseVersion(value, &pOptions->nRawMajor, &pOptions->nRawMinor)) {
                *pError = name + " takes MAJOR.MINOR (such as 2.3), not \"" + value + "\"";
                return false;
            }
            pOptions->bRawTable = true;
            return true;
        case HostOptionRow::kHideType: {
            int nType = 0;
            if (!ParseNumber(value, 0, 255, &nType)) {
                *pError = name + " takes a structure type from 0 to 255, not \"" + value + "\"";
                return false;
            }
            pOptions->hiddenTypes.insert(nType);
            return true;
        }
        case HostOptionRow::kWidth:
            if (!ParseNumber(value, kMinReportWidth, kMaxReportWidth, &pOptions->nWidth)) {
                *pError = name + " takes a number of columns from " + std::to_string(kMinReportWidth) + " to " +
                          std::to_string(kMaxReportWidth) + ", not \"" + value + "\"";
                return false;
            }
            pGiven->bWidth = true;
            return true;
        case HostOptionRow::kEncoding:
            if (value == "cp932") {
                pOptions->encoding = HostOptions::kCp932;
            } else if (value == "utf-8" || value == "utf8") {
                pOptions->encoding = HostOptions::kUtf8;
            } else {
                *pError = name + " takes cp932 or utf-8, not \"" + value + "\"";
                return false;
            }
            pGiven->bEncoding = true;
            return true;
        case HostOptionRow::kFile:
            if (value.empty()) {
                *pError = name + " needs a file name";
                return false;
            }
            pOptions->strFilePath = value;
            pOptions->view = HostOptions::kFileView;
            ++pGiven->nViews;
            return true;
        case HostOptionRow::kDrivers:
            pOptions->strDriverList = value;
            pOptions->view = HostOptions::kDriversView;
            ++pGiven->nViews;
            return true;
        case HostOptionRow::kMode: {
            const bool bNegative = !value.empty() && value[0] == '-';
            if (!ParseNumber(bNegative ? value.substr(1) : value, 0, 999999999, &pOptions->nDriverMode)) {
                *pError = name + " takes a whole number, not \"" + value + "\"";
                return false;
            }
            if (bNegative) pOptions->nDriverMode = -pOptions->nDriverMode;
            pGiven->bMode = true;
            return true;
        }
        case HostOptionRow::kExpand:
            pOptions->strTemplate = value;
            pOptions->view = HostOptions::kExpandView;
            ++pGiven->nViews;
            return true;
        case HostOptionRow::kUsable:
            if (!ParseNumber(value, 1, 999999999, &pOptions->nUsableMb)) {
                *pError = name + " takes a number of megabytes from 1 to 999999999, not \"" + value + "\"";
                return false;
            }
            pOptions->bHasUsable = true;
            pGiven->checkupOptions.push_back(name);
            return true;
        case HostOptionRow::kOsBits:
            if (value != "32" && value != "64") {
                *pError = name + " takes 32 or 64, not \"" + value + "\"";
                return false;
            }
            pOptions->nOsBits = value == "32" ? 32 : 64;
            pGiven->checkupOptions.push_back(name);
            return true;
        case HostOptionRow::kVirtual:
            pOptions->bVirtual = true;
            pGiven->checkupOptions.push_back(name);
            return true;
        case HostOptionRow::kCheckup: pOptions->bCheckup = true; return true;
        case HostOptionRow::kJson: pGiven->bJson = true; return true;
        case HostOptionRow::kReport: pGiven->bReport = true; return true;
        case HostOptionRow::kNoSister: pOptions->bNoSister = true; return true;
        case HostOptionRow::kLog: pOptions->bLog = true; return true;
        case HostOptionRow::kHelp: pOptions->bHelp = true; return true;
        case HostOptionRow::kVersion: pOptions->bVersion = true; return true;
        case HostOptionRow::kProbes: pOptions->bProbes = true; return true;
        case HostOptionRow::kCpuid:
        case HostOptionRow::kDisk:
            if (value.empty()) {
                *pError = name + (row.id == HostOptionRow::kCpuid ? " needs a file name" : " needs a volume root");
                return false;
            }
            (row.id == HostOptionRow::kCpuid ? pOptions->strCpuidFile : pOptions->strDiskRoot) = value;
            pGiven->bProbeOption = true;
            return true;
    }
    return true;
}

// Options that do not go together, or that describe one that is missing.
bool CheckCombination(HostOptions* pOptions, const Given& given, std::string* pError) {
    if (given.bProbeOption && !pOptions->bProbes) {
        *pError = "--cpuid and --disk apply to --probes only";
        return false;
    }
    if (given.nViews + (pOptions->bProbes ? 1 : 0) + (pOptions->bCheckup ? 1 : 0) > 1) {
        *pError = "--file, --drivers, --expand, --probes and --checkup each show something else: choose one";
        return false;
    }
    if (!given.checkupOptions.empty() && !pOptions->bCheckup && pOptions->strPageFile.empty()) {
        *pError = given.checkupOptions.front() + " applies to --checkup and --page only";
        return false;
    }
    // The check-up is a library routine: no request of the module, so no sister and no archive.
    for (const std::string& option : given.memoryOptions) {
        if (pOptions->bCheckup && (option == "--no-sister" || option == "--archive")) {
            *pError = option + " applies to the memory tree, not to --checkup";
            return false;
        }
    }
    if (given.bMode && pOptions->view != HostOptions::kDriversView) {
        *pError = "--mode applies to --drivers only";
        return false;
    }
    if (given.bEncoding && pOptions->view == HostOptions::kFileView) {
        *pError = "--encoding does not apply to --file, which shows its texts as UTF-8";
        return false;
    }
    // The library views log through the host's receivers, so --log goes with them.
    for (const std::string& option : given.memoryOptions) {
        if (given.nViews == 1 && option != "--log") {
            *pError = option + " applies to the memory tree, not to --file, --drivers or --expand";
            return false;
        }
    }
    if (pOptions->bProbes && !given.memoryOptions.empty()) {
        *pError = given.memoryOptions.front() + " applies to the memory tree, not to --probes";
        return false;
    }
    if (given.bJson && given.bReport) {
        *pError = "--json and --report both write to stdout: choose one";
        return false;
    }
    if (pOptions->bRawTable && pOptions->strSmbiosFile.empty()) {
        *pError = "--smbios-version describes the file of --smbios, which is missing";
        return false;
    }
    if (given.bWidth && !given.bReport) {
        *pError = "--width applies to --report only";
        return false;
    }
    if (given.bEncoding && given.bJson) {
        *pError = "--encoding does not apply to --json, which is always UTF-8";
        return false;
    }
    pOptions->output = given.bJson ? HostOptions::kJson : given.bReport ? HostOptions::kReport : HostOptions::kText;
    return true;
}

}  // namespace

const HostOptionRow* HostOptionTable(size_t* pnCount) {
    *pnCount = sizeof kOptionTable / sizeof kOptionTable[0];
    return kOptionTable;
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError) {
    HostOptions options;
    Given given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const HostOptionRow* pRow = FindOption(arg);
        if (pRow == nullptr) {
            *pError = (!arg.empty() && arg[0] == '-') ? "unknown option " + arg + " (--help lists the options)"
                                                      : "unexpected argument \"" + arg + "\" (--help lists the options)";
            return false;
        }
        std::string value;
        if (*pRow->pszArgument != '\0') {
            if (i + 1 >= args.size()) {
                *pError = arg + " needs an argument";
                return false;
            }
            value = args[++i];
        }
        if (!ApplyOption(*pRow, value, &options, &given, pError)) return false;
        switch (pRow->id) {
            case HostOptionRow::kSmbios:
            case HostOptionRow::kSmbiosVersion:
            case HostOptionRow::kHideType:
            case HostOptionRow::kNoSister:
            case HostOptionRow::kReport:
            case HostOptionRow::kWidth:
            case HostOptionRow::kArchive:
            case HostOptionRow::kPage:
            case HostOptionRow::kLog: given.memoryOptions.push_back(arg); break;
            default: break;
        }
    }
    if (!CheckCombination(&options, given, pError)) return false;
    *pOptions = options;
    return true;
}

std::string HostUsage() {
    std::string usage =
        "usage: QLNCHECK.EXE [options]\n"
        "Loads QLNRAM.DLL, hands it SMBIOS services, asks it for the memory tree and shows the tree.\n";
    for (const HostOptionRow& row : kOptionTable) {
        std::string left = std::string("  ") + row.pszName;
        if (*row.pszArgument != '\0') left += std::string(" ") + row.pszArgument;
        if (left.size() < 25) left.resize(25, ' ');
        usage += left + " " + row.pszHelp + "\n";
    }
    usage +=
        "Without --smbios: the machine's own tables where they can be read, else a built-in sample.\n"
        "Without --json, --report, --archive or --page: the tree as indented text on stdout.\n"
        "With --probes: the probes as text (or JSON with --json) on stdout; the module is not loaded.\n"
        "With --checkup: the module's check-up routine runs in this program over the same table (text, --json\n"
        "or --report), and the page shows its findings; for a file or the sample the system's figures are left\n"
        "out unless given.\n"
        "--file, --drivers and --expand call the module's library routines in this program (texts from its own\n"
        "string table) and show their answers as text, or as JSON with --json; --file exits 2 for a missing path.\n";
    return usage;
}
