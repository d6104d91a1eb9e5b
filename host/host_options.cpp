// host_options.cpp - parsing the stand-in host's command line.
#include "host/host_options.h"

namespace {

// A decimal number without sign within [nMin, nMax].
bool ParseNumber(const std::string& text, int nMin, int nMax, int* pValue) {
    // Nine digits at most keep the sum below within a 32-bit int: 999999999 fits, while some
    // ten-digit numbers do not. Leading zeros count towards the nine, so "0000000079" is refused
    // although its value is small.
    if (text.empty() || text.size() > 9) return false;
    int nValue = 0;
    for (char ch : text) {
        // A sign or a blank is refused here like a letter, so "-1" and " 5" both fail.
        if (ch < '0' || ch > '9') return false;
        nValue = nValue * 10 + (ch - '0');
    }
    // The caller's value is written after this test, so a refused number leaves *pValue as it was.
    if (nValue < nMin || nValue > nMax) return false;
    *pValue = nValue;
    return true;
}

// "M.m", both parts decimal bytes.
bool ParseVersion(const std::string& text, int* pMajor, int* pMinor) {
    // The split is at the first dot: "2.3" gives "2" and "3". "2.3.1" leaves "3.1" as the second
    // part and "2." leaves an empty one, and ParseNumber refuses both.
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    // The major part is stored before the minor part is looked at, so "2.x" fails with *pMajor
    // already 2. ParseHostOptions can bear that because it parses into a local record which it
    // drops on failure.
    return ParseNumber(text.substr(0, dot), 0, 255, pMajor) && ParseNumber(text.substr(dot + 1), 0, 255, pMinor);
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError) {
    // Everything is gathered in this local record and copied out at the very end, so a failed call
    // leaves *pOptions untouched and reports through *pError.
    HostOptions options;
    bool bWidthGiven = false;
    bool bEncodingGiven = false;
    bool bJson = false;
    bool bReport = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take an argument find it here; a missing one is reported once for all.
        auto next = [&](std::string* pValue) {
            // The index is captured by reference, and taking the argument moves the loop past it.
            // The argument is taken whatever it looks like: "--width --json" reads "--json" as the
            // width and fails on that.
            if (i + 1 >= args.size()) {
                *pError = arg + " needs an argument";
                return false;
            }
            *pValue = args[++i];
            return true;
        };
        std::string value;
        if (arg == "--smbios") {
            if (!next(&value)) return false;
            // An empty name has to be refused here, because the checks after the loop read an
            // empty strSmbiosFile as "--smbios not given".
            if (value.empty()) {
                *pError = "--smbios needs a file name";
                return false;
            }
            options.strSmbiosFile = value;
        } else if (arg == "--smbios-version") {
            if (!next(&value)) return false;
            if (!ParseVersion(value, &options.nRawMajor, &options.nRawMinor)) {
                *pError = "--smbios-version takes MAJOR.MINOR (such as 2.3), not \"" + value + "\"";
                return false;
            }
            // Marks that a version was given; whether there is a file for it is judged after the
            // loop, so the two options may come in either order.
            options.bRawTable = true;
        } else if (arg == "--hide-type") {
            if (!next(&value)) return false;
            int nType = 0;
            if (!ParseNumber(value, 0, 255, &nType)) {
                *pError = "--hide-type takes a structure type from 0 to 255, not \"" + value + "\"";
                return false;
            }
            // Each use adds one more type, so the option can be repeated to hide several.
            options.hiddenTypes.insert(nType);
        } else if (arg == "--archive") {
            if (!next(&value)) return false;
            if (value.empty()) {
                *pError = "--archive needs a file name";
                return false;
            }
            options.strArchiveFile = value;
        } else if (arg == "--width") {
            if (!next(&value)) return false;
            if (!ParseNumber(value, kMinReportWidth, kMaxReportWidth, &options.nWidth)) {
                *pError = "--width takes a number of columns from " + std::to_string(kMinReportWidth) + " to " +
                          std::to_string(kMaxReportWidth) + ", not \"" + value + "\"";
                return false;
            }
            // Kept apart from nWidth, since a width equal to the default would not show that the
            // option was given.
            bWidthGiven = true;
        } else if (arg == "--encoding") {
            if (!next(&value)) return false;
            if (value == "cp932") {
                options.encoding = HostOptions::kCp932;
            } else if (value == "utf-8" || value == "utf8") {
                options.encoding = HostOptions::kUtf8;
            } else {
                *pError = "--encoding takes cp932 or utf-8, not \"" + value + "\"";
                return false;
            }
            bEncodingGiven = true;
        } else if (arg == "--json") {
            // Noted but not yet applied: a conflict with --report can be seen once all arguments
            // are read.
            bJson = true;
        } else if (arg == "--report") {
            bReport = true;
        } else if (arg == "--no-sister") {
            options.bNoSister = true;
        } else if (arg == "--log") {
            options.bLog = true;
        } else if (arg == "--help" || arg == "-h") {
            options.bHelp = true;
        } else if (!arg.empty() && arg[0] == '-') {
            *pError = "unknown option " + arg + " (--help lists the options)";
            return false;
        } else {
            *pError = "unexpected argument \"" + arg + "\" (--help lists the options)";
            // An empty argument also ends here, because the branch above looks at the first
            // character only when there is one. A lone "-" goes to that branch as an unknown
            // option.
            return false;
        }
    }
    // The combinations are checked after the loop so that the order of the arguments makes no
    // difference. They hold with --help too: "--help --json --report" is still an error.
    if (bJson && bReport) {
        *pError = "--json and --report both write to stdout: choose one";
        return false;
    }
    if (options.bRawTable && options.strSmbiosFile.empty()) {
        *pError = "--smbios-version describes the file of --smbios, which is missing";
        return false;
    }
    if (bWidthGiven && !bReport) {
        *pError = "--width applies to --report only";
        return false;
    }
    // Refused even for "--encoding utf-8", which would ask for what JSON gives anyway: the test is
    // on the option being given, not on its value.
    if (bEncodingGiven && bJson) {
        *pError = "--encoding does not apply to --json, which is always UTF-8";
        return false;
    }
    // With neither switch the output is text. The case of both has already been turned away, so
    // the order of the two tests does not matter.
    options.output = bJson ? HostOptions::kJson : bReport ? HostOptions::kReport : HostOptions::kText;
    *pOptions = options;
    return true;
}

const char* HostUsage() {
    // One string literal joined from its lines: the caller gets a pointer to static storage and
    // must not free it.
    return "usage: QLNCHECK.EXE [options]\n"
           "Loads QLNRAM.DLL, hands it SMBIOS services, asks it for the memory tree and shows the tree.\n"
           "  --smbios FILE          the SMBIOS table from FILE, a `dmidecode --dump-bin` file\n"
           "  --smbios-version M.m   FILE is a bare structure table (as /sys/firmware/dmi/tables/DMI) of version M.m\n"
           "  --hide-type N          act as if structures of type N did not exist (repeatable)\n"
           "  --no-sister            do not put the sister module QLNRAMS.dll on the search path\n"
           "  --json                 the tree as JSON on stdout\n"
           "  --report               the tree as the module's text report on stdout\n"
           "  --width N              the report's width in columns (default 79)\n"
           "  --encoding cp932|utf-8 the text tree or report as the module's own bytes, or as UTF-8 (default)\n"
           "  --archive FILE         the tree in its archive form, written to FILE\n"
           "  --log                  each debug log line received, on stderr as \"log: LINE\"\n"
           "Without --smbios: the machine's own tables where they can be read, else a built-in sample.\n"
           "Without --json, --report or --archive: the tree as indented text on stdout.\n";
}
