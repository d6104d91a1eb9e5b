// host_options.h - the command line of the stand-in host QLNCHECK.EXE.
#pragma once

#include <set>
#include <string>
#include <vector>

// The option table's scope column: the views an option applies to, one bit each; with
// kShowsView, the one view the option shows instead of the memory tree.
enum HostScope : unsigned {
    kMemoryScope = 1u << 0,   // the memory tree (no option that shows another view)
    kCheckupScope = 1u << 1,  // --checkup
    kPageScope = 1u << 2,     // --page, which goes with the memory tree
    kProbesScope = 1u << 3,   // --probes
    kFileScope = 1u << 4,     // --file
    kDriversScope = 1u << 5,  // --drivers
    kExpandScope = 1u << 6,   // --expand
    kLibraryScope = kFileScope | kDriversScope | kExpandScope,  // the library views
    kAnyScope = (1u << 7) - 1,
    kShowsView = 1u << 8,
};

struct HostOptions {
    enum Output { kText, kJson, kReport };
    enum Encoding { kUtf8, kCp932 };
    // What is shown: the module's memory tree, the check-up, the probes or a library view.
    enum View : unsigned {
        kMemoryView = kMemoryScope,
        kCheckupView = kCheckupScope,
        kProbesView = kProbesScope,
        kFileView = kFileScope,
        kDriversView = kDriversScope,
        kExpandView = kExpandScope,
    };

    std::string strSmbiosFile;     // empty: the machine's own tables, else the built-in sample
    bool bRawTable = false;        // --smbios-version given: the file is a bare structure table
    int nRawMajor = 0;
    int nRawMinor = 0;
    std::set<int> hiddenTypes;
    bool bNoSister = false;
    bool bLog = false;
    Output output = kText;
    Encoding encoding = kUtf8;
    int nWidth = 79;
    std::string strArchiveFile;    // empty: no archive
    std::string strPageFile;       // empty: no page
    bool bHelp = false;
    bool bVersion = false;
    std::string strCpuidFile;      // empty: this processor
    std::string strDiskRoot = "C:\\";
    View view = kMemoryView;
    std::string strFilePath;       // --file
    std::string strDriverList;     // --drivers
    int nDriverMode = 0;           // --mode
    std::string strTemplate;       // --expand
    bool bHasUsable = false;       // --usable: the system's usable memory in MB
    int nUsableMb = 0;
    int nOsBits = 0;               // --os-bits: 32 or 64, 0 when not given
    bool bVirtual = false;         // --virtual
};

// The report needs room for its deepest value lines; narrower widths are refused.
enum { kMinReportWidth = 40, kMaxReportWidth = 1000 };

// Fills *pOptions from the arguments after the program name; an option's argument follows
// it, or its name and "=" (--width=60). False, with one line in *pError, for an unknown
// option, a missing or malformed argument, or options that do not go together: two that
// show views, one outside its scope (the table's), or one that another needs or excludes.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError);

// The usage text, one option a line, from the option table.
std::string HostUsage();

// One row of the option table (host_option_table.inc).
struct HostOptionRow {
    enum Id {
#define HOST_OPTION(id, name, argument, kind, scope, help) k##id,
#include "host/qlncheck/host_option_table.inc"
#undef HOST_OPTION
    };
    Id id;
    const char* pszName;
    const char* pszArgument;  // "" for a switch
    bool bPathArgument;       // handed on by bin/qlnhost as a Windows path
    unsigned nScope;          // HostScope bits
    const char* pszHelp;
};

// How the error lines name a scope of one bit: "the memory tree", or the option that opens
// it (the row that shows its view, or --page).
const char* HostScopeName(HostScope scope);

// The table's rows, in the order of the usage text.
const HostOptionRow* HostOptionTable(size_t* pnCount);
