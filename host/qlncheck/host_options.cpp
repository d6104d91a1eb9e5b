// host_options.cpp - parsing the stand-in host's command line, driven by its option table.
#include "host/qlncheck/host_options.h"

#include <cstring>

namespace {

// Each entry of the .inc file becomes one row, and its id must have a matching enumerator with a k
// in front. Parsing looks options up here, CheckCombination judges them by the row's scope, and
// HostUsage prints the rows in this order. The kind is turned into a string and compared, so a row
// keeps just whether the argument is a path. A new option needs its entry and, if it stores
// something, a case in ApplyOption.
const HostOptionRow kOptionTable[] = {
#define HOST_OPTION(id, name, argument, kind, scope, help) \
    {HostOptionRow::k##id, name, argument, std::strcmp(#kind, "kPath") == 0, scope, help},
#include "host/qlncheck/host_option_table.inc"
#undef HOST_OPTION
};

// A decimal number without sign within [nMin, nMax].
bool ParseNumber(const std::string& text, int nMin, int nMax, int* pValue) {
    // The length limit is what keeps nValue from overflowing, so callers cannot ask for a maximum
    // above 999999999.
    if (text.empty() || text.size() > 9) return false;
    int nValue = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        nValue = nValue * 10 + (ch - '0');
    }
    // On failure *pValue keeps its old value, since it is written after this test.
    if (nValue < nMin || nValue > nMax) return false;
    *pValue = nValue;
    return true;
}

// "M.m", both parts decimal bytes.
bool ParseVersion(const std::string& text, int* pMajor, int* pMinor) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    // Both parts must be there and be plain digits: "2.3" passes, while "2.", ".3" and "2.3.1"
    // fail.
    return ParseNumber(text.substr(0, dot), 0, 255, pMajor) && ParseNumber(text.substr(dot + 1), 0, 255, pMinor);
}

// The result points into the static table, so it stays valid for the whole run and two finds of
// the same option can be compared by pointer. Null means there is no such option.
const HostOptionRow* FindOption(const std::string& name) {
    // The short form becomes the --help row, so the rest of the parsing sees one option under
    // either spelling.
    if (name == "-h") return FindOption("--help");
    for (const HostOptionRow& row : kOptionTable)
        if (name == row.pszName) return &row;
    return nullptr;
}

// "A", "A or B", "A, B or C": the names of the scopes of the bits, in the order of the bits.
std::string ScopeList(unsigned nScope) {
    std::vector<std::string> names;
    // Walks the single bits up to kAnyScope and skips those not set, so the kShowsView mark adds
    // no name of its own.
    for (unsigned nBit = 1; nBit <= kAnyScope; nBit <<= 1)
        if ((nScope & nBit) != 0) names.push_back(HostScopeName(static_cast<HostScope>(nBit)));
    std::string list;
    // The last of several names is joined with "or", the earlier ones with commas, and the first
    // has nothing before it.
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

// Applies one option with its argument (empty for a switch); what it shows and where it
// applies are the table's, checked afterwards.
bool ApplyOption(const HostOptionRow& row, const std::string& value, HostOptions* pOptions, std::string* pError) {
    const std::string name = row.pszName;
    switch (row.id) {
        case HostOptionRow::kSmbios:
        case HostOptionRow::kArchive:
        case HostOptionRow::kPage:
        case HostOptionRow::kFile:
        case HostOptionRow::kCpuid:
            // Shared by all the file options. An empty name would later pass for an option not
            // given, as CheckCombination tests strPageFile and strSmbiosFile for being empty.
            if (value.empty()) {
                *pError = name + " needs a file name";
                return false;
            }
            (row.id == HostOptionRow::kSmbios    ? pOptions->strSmbiosFile
             : row.id == HostOptionRow::kArchive ? pOptions->strArchiveFile
             : row.id == HostOptionRow::kPage    ? pOptions->strPageFile
             : row.id == HostOptionRow::kFile    ? pOptions->strFilePath
                                                 : pOptions->strCpuidFile) = value;
            // An option that is repeated overwrites its earlier value, so the last one counts.
            return true;
        case HostOptionRow::kSmbiosVersion:
            if (!ParseVersion(value, &pOptions->nRawMajor, &pOptions->nRawMinor)) {
                *pError = name + " takes MAJOR.MINOR (such as 2.3), not \"" + value + "\"";
                return false;
            }
            // CheckCombination uses this to insist on --smbios, whichever of the two came first.
            pOptions->bRawTable = true;
            return true;
        case HostOptionRow::kHideType: {
            int nType = 0;
            if (!ParseNumber(value, 0, 255, &nType)) {
                *pError = name + " takes a structure type from 0 to 255, not \"" + value + "\"";
                return false;
            }
            // Unlike the options that hold one value, repeats add up here.
            pOptions->hiddenTypes.insert(nType);
            return true;
        }
        case HostOptionRow::kWidth:
            if (!ParseNumber(value, kMinReportWidth, kMaxReportWidth, &pOptions->nWidth)) {
                *pError = name + " takes a number of columns from " + std::to_string(kMinReportWidth) + " to " +
                          std::to_string(kMaxReportWidth) + ", not \"" + value + "\"";
                return false;
            }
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
            return true;
        // An empty list is accepted, in contrast to the file names above; the same goes for the
        // template of --expand.
        case HostOptionRow::kDrivers: pOptions->strDriverList = value; return true;
        case HostOptionRow::kMode: {
            // ParseNumber takes no sign, so a leading minus is cut off and put back afterwards:
            // "-5" is parsed as 5 and stored as -5. A lone "-" leaves nothing to parse and "--5"
            // leaves "-5", so both are refused.
            const bool bNegative = !value.empty() && value[0] == '-';
            if (!ParseNumber(bNegative ? value.substr(1) : value, 0, 999999999, &pOptions->nDriverMode)) {
                *pError = name + " takes a whole number, not \"" + value + "\"";
                return false;
            }
            if (bNegative) pOptions->nDriverMode = -pOptions->nDriverMode;
            return true;
        }
        case HostOptionRow::kExpand: pOptions->strTemplate = value; return true;
        case HostOptionRow::kUsable:
            if (!ParseNumber(value, 1, 999999999, &pOptions->nUsableMb)) {
                *pError = name + " takes a number of megabytes from 1 to 999999999, not \"" + value + "\"";
                return false;
            }
            // Marks the figure as given, which is what CheckupReadings asks before it replaces the
            // system's memory size.
            pOptions->bHasUsable = true;
            return true;
        case HostOptionRow::kOsBits:
            // Compared as text, so "032" is refused. A stored value is therefore 32 or 64, and
            // CheckupReadings reads 0 as not given.
            if (value != "32" && value != "64") {
                *pError = name + " takes 32 or 64, not \"" + value + "\"";
                return false;
            }
            pOptions->nOsBits = value == "32" ? 32 : 64;
            return true;
        case HostOptionRow::kVirtual: pOptions->bVirtual = true; return true;
        case HostOptionRow::kNoSister: pOptions->bNoSister = true; return true;
        case HostOptionRow::kLog: pOptions->bLog = true; return true;
        case HostOptionRow::kHelp: pOptions->bHelp = true; return true;
        case HostOptionRow::kVersion: pOptions->bVersion = true; return true;
        case HostOptionRow::kDisk:
            if (value.empty()) {
                *pError = name + " needs a volume root";
                return false;
            }
            pOptions->strDiskRoot = value;
            return true;
        case HostOptionRow::kJson:
        case HostOptionRow::kReport:
        case HostOptionRow::kCheckup:
        // Nothing to store: CheckCombination finds --json and --report in the list of given
        // options, and ParseHostOptions takes the view from the row's scope.
        case HostOptionRow::kProbes: return true;
    }
    return true;
}

// Answers for options that leave no field behind, and for --width and --encoding, whose values
// alone do not show whether they were given.
bool Given(const std::vector<const HostOptionRow*>& given, HostOptionRow::Id id) {
    for (const HostOptionRow* pRow : given)
        if (pRow->id == id) return true;
    return false;
}

// Each option given within its scope: the view shown, and the page when there is one. Then
// the options that need or exclude another.
bool CheckCombination(const std::vector<const HostOptionRow*>& given, HostOptions* pOptions, std::string* pError) {
    // The scopes in use are the view's own bit and, when a page file was named, the page's bit as
    // well. An option meant for the page is thus accepted beside whatever view is shown.
    const unsigned nOpen = pOptions->view | (pOptions->strPageFile.empty() ? 0u : static_cast<unsigned>(kPageScope));
    for (const HostOptionRow* pRow : given) {
        // One shared bit is enough. Options that show a view are skipped, since they set the view
        // themselves. With the memory tree shown and no page, an option for the page alone is
        // refused as applying to the page and not to the memory tree.
        if ((pRow->nScope & kShowsView) != 0 || (pRow->nScope & nOpen) != 0) continue;
        *pError = std::string(pRow->pszName) + " applies to " + ScopeList(pRow->nScope) + ", not to " +
                  ScopeList(pOptions->view);
        // The list is in the order given, so the first misplaced option is the one reported.
        return false;
    }
    const bool bJson = Given(given, HostOptionRow::kJson);
    const bool bReport = Given(given, HostOptionRow::kReport);
    if (bJson && bReport) {
        *pError = "--json and --report both write to stdout: choose one";
        return false;
    }
    // Catches "--smbios-version 2.3" on its own; a version without a table file has nothing to
    // describe.
    if (pOptions->bRawTable && pOptions->strSmbiosFile.empty()) {
        *pError = "--smbios-version describes the file of --smbios, which is missing";
        return false;
    }
    if (Given(given, HostOptionRow::kWidth) && !bReport) {
        *pError = "--width applies to --report only";
        return false;
    }
    // Any --encoding is refused here, "utf-8" included, because the test is on the option and not
    // on its value.
    if (Given(given, HostOptionRow::kEncoding) && bJson) {
        *pError = "--encoding does not apply to --json, which is always UTF-8";
        return false;
    }
    // Set after the checks, when at most one of the two switches can be on; with neither it is
    // text.
    pOptions->output = bJson ? HostOptions::kJson : bReport ? HostOptions::kReport : HostOptions::kText;
    return true;
}

}  // namespace

const char* HostScopeName(HostScope scope) {
    // The memory tree has a description in place of an option name, so it is answered before the
    // table is searched.
    if (scope == kMemoryScope) return "the memory tree";
    // The page is looked up by its id. Any other view is named by the row whose scope is exactly
    // its bit plus kShowsView, so an option that merely applies to that view does not match.
    for (const HostOptionRow& row : kOptionTable)
        if (scope == kPageScope ? row.id == HostOptionRow::kPage : row.nScope == (kShowsView | scope))
            return row.pszName;
    return "";
}

const HostOptionRow* HostOptionTable(size_t* pnCount) {
    *pnCount = sizeof kOptionTable / sizeof kOptionTable[0];
    // The rows are static and stay the table's; the caller reads as many as *pnCount says and
    // frees nothing.
    return kOptionTable;
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError) {
    // Starts from the defaults and is copied to the caller once every check has passed, so an
    // error changes nothing but *pError.
    HostOptions options;
    std::vector<const HostOptionRow*> given;  // each option once, in the order first given
    const HostOptionRow* pShown = nullptr;    // the option that shows a view
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --name=value: everything after the first '=' is the value, empty included.
        const size_t equals = arg.compare(0, 2, "--") == 0 ? arg.find('=') : std::string::npos;
        // Without "=" the position is npos and the whole argument is the name. "--expand=a=b"
        // gives the name "--expand" and later the value "a=b". A short form is not split, so
        // "-h=1" is looked up whole and refused.
        const std::string name = arg.substr(0, equals);
        const HostOptionRow* pRow = FindOption(name);
        if (pRow == nullptr) {
            *pError = (!name.empty() && name[0] == '-') ? "unknown option " + name
                                                        : "unexpected argument \"" + arg + "\"";
            *pError += " (--help lists the options)";
            return false;
        }
        std::string value;
        // An empty argument text in the table marks a switch. It is refused with any "=", even
        // "--json=" with nothing after it.
        if (*pRow->pszArgument == '\0') {
            if (equals != std::string::npos) {
                *pError = name + " takes no argument";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken even if it starts with a dash, which lets "--mode -5"
            // work. It also means "--width --json" reads "--json" as a width and fails.
            value = args[++i];
        } else {
            *pError = name + " needs an argument";
            return false;
        }
        if ((pRow->nScope & kShowsView) != 0) {
            // One view at most. Comparing the rows tells an option given twice from two different
            // ones, and each case has its own message.
            if (pShown != nullptr) {
                *pError = pShown == pRow ? name + " is given twice: it shows one thing at a time"
                                         : std::string(pShown->pszName) + " and " + name +
                                               " each show something else: choose one";
                return false;
            }
            pShown = pRow;
            // The mask takes off kShowsView and leaves the view's own bit. The cast needs the View
            // values to equal the scope bits, and CheckCombination relies on the same when it uses
            // the view as a bit set.
            options.view = static_cast<HostOptions::View>(pRow->nScope & kAnyScope);
        }
        // Runs for every occurrence, so a repeated option is checked and stored again although the
        // list below holds it once.
        if (!ApplyOption(*pRow, value, &options, pError)) return false;
        if (!Given(given, pRow->id)) given.push_back(pRow);
    }
    // Waits until all arguments are read, because a later one can still change the view or name
    // the page.
    if (!CheckCombination(given, &options, pError)) return false;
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
        // Pads short names so that the help texts line up: "  --json" has 8 characters and gets 17
        // blanks, then one more before the help. The test is needed because resize would cut a
        // longer name short.
        if (left.size() < 25) left.resize(25, ' ');
        usage += left + " " + row.pszHelp + "\n";
    }
    usage +=
        "An option's argument may also follow it after \"=\", as in --width=60.\n"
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
