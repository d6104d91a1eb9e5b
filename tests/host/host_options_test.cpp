// host_options_test.cpp - the stand-in host's command line: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "host/qlncheck/host_options.h"

namespace {

bool Parse(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError) {
    return ParseHostOptions(args, pOptions, pError);
}

}  // namespace

// An empty command line is valid. An empty strSmbiosFile can stand for "not given" because the
// parser refuses an empty name for --smbios.
TEST(HostOptions, Defaults) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kText);
    EXPECT_EQ(options.encoding, HostOptions::kUtf8);
    EXPECT_EQ(options.nWidth, 79);
    EXPECT_TRUE(options.strSmbiosFile.empty());
    EXPECT_TRUE(options.strArchiveFile.empty());
    EXPECT_TRUE(options.hiddenTypes.empty());
    EXPECT_FALSE(options.bRawTable || options.bNoSister || options.bLog || options.bHelp);
}

// One HostOptions serves for the whole test, so each accepted line must also clear what the line
// before it set.
TEST(HostOptions, AcceptedCommandLines) {
    HostOptions options;
    std::string error;

    // bRawTable follows from --smbios-version: the version describes the file that --smbios names,
    // and "2.3" is split at the dot into 2 and 3.
    ASSERT_TRUE(Parse({"--smbios", "Z:\\t\\a.raw", "--smbios-version", "2.3"}, &options, &error)) << error;
    EXPECT_EQ(options.strSmbiosFile, "Z:\\t\\a.raw");
    EXPECT_TRUE(options.bRawTable);
    EXPECT_EQ(options.nRawMajor, 2);
    EXPECT_EQ(options.nRawMinor, 3);

    // The option may be repeated and its values add up. 0 and 255 are the ends of the accepted
    // range, and the second 17 merges with the first in the set.
    ASSERT_TRUE(Parse({"--hide-type", "17", "--hide-type", "0", "--hide-type", "255", "--hide-type", "17"}, &options,
                      &error));
    EXPECT_EQ(options.hiddenTypes, (std::set<int>{0, 17, 255}));

    ASSERT_TRUE(Parse({"--json", "--archive", "t.arc", "--no-sister", "--log"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kJson);
    EXPECT_EQ(options.strArchiveFile, "t.arc");
    EXPECT_TRUE(options.bNoSister);
    EXPECT_TRUE(options.bLog);

    // 40 is the smallest width accepted; 39 is among the refused lines below.
    ASSERT_TRUE(Parse({"--report", "--width", "40", "--encoding", "cp932"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kReport);
    EXPECT_EQ(options.nWidth, 40);
    EXPECT_EQ(options.encoding, HostOptions::kCp932);

    // --width needs --report but may stand before it, so that rule can be checked only once the
    // whole line has been read. 1000 is the largest width.
    ASSERT_TRUE(Parse({"--width", "1000", "--report"}, &options, &error));
    EXPECT_EQ(options.nWidth, 1000);

    // The output is text again although the line before chose --report: nothing carries over from
    // one parse to the next.
    ASSERT_TRUE(Parse({"--encoding", "cp932"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kText);
    EXPECT_EQ(options.encoding, HostOptions::kCp932);

    // --page names a file for its result, so it goes together with --json, whereas --json and
    // --report compete for stdout and are refused as a pair.
    ASSERT_TRUE(Parse({"--page", "Z:\\t\\p.html", "--smbios", "t.bin", "--hide-type", "17", "--json"}, &options, &error))
        << error;
    EXPECT_EQ(options.strPageFile, "Z:\\t\\p.html");
    EXPECT_EQ(options.output, HostOptions::kJson);

    // The page's findings take the system's figures as the check-up does.
    ASSERT_TRUE(Parse({"--page", "p.html", "--usable", "3584", "--os-bits", "32", "--virtual"}, &options, &error))
        << error;
    EXPECT_TRUE(options.bHasUsable && options.bVirtual);
    EXPECT_EQ(options.nUsableMb, 3584);
    EXPECT_EQ(options.nOsBits, 32);

    ASSERT_TRUE(Parse({"--version"}, &options, &error)) << error;
    EXPECT_TRUE(options.bVersion);
}

// Covers the options of the --probes view. An empty strCpuidFile means that no dump was named,
// since --cpuid refuses an empty argument; the disk root has a real default instead.
TEST(HostOptions, ProbesCommandLines) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--probes"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kProbesView);
    EXPECT_TRUE(options.strCpuidFile.empty());
    EXPECT_EQ(options.strDiskRoot, "C:\\");
    EXPECT_EQ(options.output, HostOptions::kText);
    // --cpuid and --disk come before the --probes they depend on, so the view must be known before
    // their scope is judged.
    ASSERT_TRUE(Parse({"--cpuid", "Z:\\d.txt", "--json", "--disk", "Z:\\tmp", "--probes"}, &options, &error)) << error;
    EXPECT_EQ(options.strCpuidFile, "Z:\\d.txt");
    EXPECT_EQ(options.strDiskRoot, "Z:\\tmp");
    EXPECT_EQ(options.output, HostOptions::kJson);
    ASSERT_TRUE(Parse({"--probes", "--encoding", "cp932"}, &options, &error)) << error;
    EXPECT_EQ(options.encoding, HostOptions::kCp932);
}

// The form --name=value must give the same results as the name and value in two arguments, and
// must still tell an empty value from a missing one.
TEST(HostOptions, ValuesAfterAnEqualsSign) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--smbios=Z:\\t\\a.raw", "--smbios-version=2.3", "--hide-type=17", "--report", "--width=60",
                       "--encoding=cp932", "--page=p.html", "--archive=t.arc"},
                      &options, &error))
        << error;
    EXPECT_EQ(options.strSmbiosFile, "Z:\\t\\a.raw");
    EXPECT_TRUE(options.bRawTable);
    EXPECT_EQ(options.nRawMinor, 3);
    EXPECT_EQ(options.hiddenTypes, (std::set<int>{17}));
    EXPECT_EQ(options.nWidth, 60);
    EXPECT_EQ(options.encoding, HostOptions::kCp932);
    EXPECT_EQ(options.strPageFile, "p.html");
    EXPECT_EQ(options.strArchiveFile, "t.arc");

    // Nothing after the equals sign is an empty argument, not a missing one. --drivers accepts an
    // empty list, while --smbios= is refused for want of a file name.
    ASSERT_TRUE(Parse({"--drivers=", "--mode=-7"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kDriversView);
    EXPECT_EQ(options.strDriverList, "");
    EXPECT_EQ(options.nDriverMode, -7);
    // The value is everything after the first '='; a value of its own may look like an option.
    ASSERT_TRUE(Parse({"--expand=$(A)=b", "--json"}, &options, &error)) << error;
    EXPECT_EQ(options.strTemplate, "$(A)=b");
    // Without an equals sign the next argument is taken whole, even if it looks like an option:
    // here "--mode=1" becomes the driver list and sets no mode.
    ASSERT_TRUE(Parse({"--drivers", "--mode=1"}, &options, &error)) << error;
    EXPECT_EQ(options.strDriverList, "--mode=1");
    ASSERT_TRUE(Parse({"--checkup", "--usable=4096", "--os-bits=64"}, &options, &error)) << error;
    EXPECT_EQ(options.nUsableMb, 4096);
    EXPECT_EQ(options.nOsBits, 64);
    ASSERT_TRUE(Parse({"--probes", "--cpuid=Z:\\d.txt", "--disk=D:\\"}, &options, &error)) << error;
    EXPECT_EQ(options.strCpuidFile, "Z:\\d.txt");
    EXPECT_EQ(options.strDiskRoot, "D:\\");
}

// Each row is a command line that must fail, with part of its message. The rows cover missing and
// empty arguments, values that are malformed or just out of range, options that clash, views given
// twice, and options used with a view they do not apply to. A changed message or limit in the
// parser has to be followed here.
TEST(HostOptions, RefusedCommandLines) {
    const struct {
        std::vector<std::string> args;
        // Found anywhere in the message. A row that tests another bad value of the same option
        // gives just the quoted value, such as not "2.", because an earlier row has the full
        // wording. The value is quoted as typed, even one too large for 32 bits such as
        // 99999999999.
        const char* pszError;  // a fragment of the one line
    } cases[] = {
        {{"--smbios"}, "--smbios needs an argument"},
        {{"--smbios", ""}, "--smbios needs a file name"},
        {{"--smbios="}, "--smbios needs a file name"},
        {{"--archive"}, "--archive needs an argument"},
        {{"--smbios-version", "2.3"}, "--smbios-version describes the file of --smbios, which is missing"},
        {{"--smbios", "a", "--smbios-version", "2"}, "--smbios-version takes MAJOR.MINOR (such as 2.3), not \"2\""},
        {{"--smbios", "a", "--smbios-version", "2."}, "not \"2.\""},
        {{"--smbios", "a", "--smbios-version", ".3"}, "not \".3\""},
        {{"--smbios", "a", "--smbios-version", "2.x"}, "not \"2.x\""},
        {{"--smbios", "a", "--smbios-version", "256.0"}, "not \"256.0\""},
        {{"--hide-type", "256"}, "--hide-type takes a structure type from 0 to 255, not \"256\""},
        {{"--hide-type", "-1"}, "not \"-1\""},
        {{"--hide-type", ""}, "not \"\""},
        {{"--hide-type", "0x11"}, "not \"0x11\""},
        {{"--hide-type", "99999999999"}, "not \"99999999999\""},
        {{"--report", "--width", "39"}, "--width takes a number of columns from 40 to 1000, not \"39\""},
        {{"--report", "--width", "1001"}, "not \"1001\""},
        {{"--report", "--width="}, "--width takes a number of columns from 40 to 1000, not \"\""},
        {{"--width", "80"}, "--width applies to --report only"},
        {{"--json", "--report"}, "--json and --report both write to stdout: choose one"},
        {{"--json", "--encoding", "cp932"}, "--encoding does not apply to --json, which is always UTF-8"},
        {{"--encoding", "sjis"}, "--encoding takes cp932 or utf-8, not \"sjis\""},
        {{"--bogus"}, "unknown option --bogus (--help lists the options)"},
        {{"--bogus=1"}, "unknown option --bogus "},
        {{"table.bin"}, "unexpected argument \"table.bin\""},
        {{"--json=yes"}, "--json takes no argument"},
        {{"--checkup", "--virtual="}, "--virtual takes no argument"},
        {{"--file", ""}, "--file needs a file name"},
        {{"--file", "a", "--expand", "b"}, "--file and --expand each show something else: choose one"},
        {{"--drivers", "a", "--file", "b"}, "--drivers and --file each show something else"},
        {{"--file", "a", "--file", "b"}, "--file is given twice"},
        {{"--mode", "1"}, "--mode applies to --drivers, not to the memory tree"},
        {{"--expand", "x", "--mode", "1"}, "--mode applies to --drivers, not to --expand"},
        {{"--drivers", "a", "--mode", "one"}, "--mode takes a whole number, not \"one\""},
        {{"--drivers", "a", "--mode", "-"}, "not \"-\""},
        {{"--file", "a", "--smbios", "t.bin"}, "--smbios applies to the memory tree or --checkup, not to --file"},
        {{"--drivers", "a", "--report"}, "--report applies to the memory tree or --checkup, not to --drivers"},
        {{"--expand", "a", "--archive", "t.arc"}, "--archive applies to the memory tree, not to --expand"},
        {{"--file", "a", "--encoding", "cp932"},
         "--encoding applies to the memory tree, --checkup, --probes, --drivers or --expand, not to --file"},
        {{"--cpuid", "dump.txt"}, "--cpuid applies to --probes, not to the memory tree"},
        {{"--disk", "D:\\"}, "--disk applies to --probes, not to the memory tree"},
        {{"--probes", "--cpuid", ""}, "--cpuid needs a file name"},
        {{"--probes", "--disk", ""}, "--disk needs a volume root"},
        {{"--probes", "--report"}, "--report applies to the memory tree or --checkup, not to --probes"},
        {{"--probes", "--smbios", "t.bin"}, "--smbios applies to the memory tree or --checkup, not to --probes"},
        {{"--archive", "t.arc", "--probes"}, "--archive applies to the memory tree, not to --probes"},
        {{"--probes", "--hide-type", "17"}, "--hide-type applies to the memory tree or --checkup, not to --probes"},
        {{"--probes", "--log"},
         "--log applies to the memory tree, --checkup, --file, --drivers or --expand, not to --probes"},
        {{"--probes", "--file", "a"}, "--probes and --file each show something else: choose one"},
        {{"--usable", "4096"}, "--usable applies to --checkup or --page, not to the memory tree"},
        {{"--os-bits=32"}, "--os-bits applies to --checkup or --page, not to the memory tree"},
        {{"--virtual"}, "--virtual applies to --checkup or --page, not to the memory tree"},
        {{"--probes", "--virtual"}, "--virtual applies to --checkup or --page, not to --probes"},
        {{"--checkup", "--usable", "0"}, "--usable takes a number of megabytes from 1 to 999999999, not \"0\""},
        {{"--checkup", "--usable", "4k"}, "not \"4k\""},
        {{"--checkup", "--usable", "-1"}, "not \"-1\""},
        {{"--checkup", "--usable", "9999999999"}, "not \"9999999999\""},
        {{"--checkup", "--os-bits", "16"}, "--os-bits takes 32 or 64, not \"16\""},
        {{"--checkup", "--os-bits", ""}, "not \"\""},
        {{"--checkup", "--probes"}, "--checkup and --probes each show something else: choose one"},
        {{"--checkup", "--file", "a"}, "--checkup and --file each show something else"},
        {{"--checkup", "--checkup"}, "--checkup is given twice"},
        {{"--checkup", "--archive", "t.arc"}, "--archive applies to the memory tree, not to --checkup"},
        {{"--checkup", "--no-sister"}, "--no-sister applies to the memory tree, not to --checkup"},
        {{"--checkup", "--page", "p.html"}, "--page applies to the memory tree, not to --checkup"},
        {{"--checkup", "--json", "--report"}, "--json and --report both write to stdout"},
        {{"--page", ""}, "--page needs a file name"},
        {{"--page", "p.html", "--probes"}, "--page applies to the memory tree, not to --probes"},
        {{"--file", "a", "--page", "p.html"}, "--page applies to the memory tree, not to --file"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        HostOptions options;
        // 1234 is neither the default of 79 nor a width the parser accepts, as 1000 is the limit.
        // It therefore survives only if a refused line neither resets the options nor stores part
        // of what it read.
        options.nWidth = 1234;
        std::string error;
        EXPECT_FALSE(Parse(cases[i].args, &options, &error)) << "case " << i;
        // The index in the failure text is the row's place in the table, counted from 0.
        EXPECT_NE(error.find(cases[i].pszError), std::string::npos) << "case " << i << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "case " << i << ": " << error;
        EXPECT_EQ(options.nWidth, 1234) << "case " << i << ": a refused line leaves the options alone";
    }
}

// Checks the options that replace the system's figures in the check-up, alone and mixed with the
// options that the check-up shares with the memory tree.
TEST(HostOptions, CheckupCommandLines) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--checkup"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kCheckupView);
    EXPECT_FALSE(options.bHasUsable || options.bVirtual);
    // 0 means that no OS width was given; it cannot be confused with a given one, since --os-bits
    // takes only 32 or 64.
    EXPECT_EQ(options.nOsBits, 0);
    // Table source, hidden types, replaced figures, report width and log are all accepted on one
    // line, with --checkup in the middle: options on either side of it fall under the same view.
    ASSERT_TRUE(Parse({"--smbios", "t.bin", "--hide-type", "17", "--checkup", "--usable", "3584", "--os-bits", "32",
                       "--virtual", "--report", "--width", "60", "--log"},
                      &options, &error))
        << error;
    EXPECT_TRUE(options.bHasUsable);
    EXPECT_EQ(options.nUsableMb, 3584);
    EXPECT_EQ(options.nOsBits, 32);
    EXPECT_TRUE(options.bVirtual);
    EXPECT_EQ(options.output, HostOptions::kReport);
    EXPECT_EQ(options.strSmbiosFile, "t.bin") << "on the memory tree's table sources";
    ASSERT_TRUE(Parse({"--checkup", "--os-bits", "64", "--json"}, &options, &error)) << error;
    EXPECT_EQ(options.nOsBits, 64);
    EXPECT_EQ(options.output, HostOptions::kJson);
}

// Covers the views --file, --drivers and --expand, each of which keeps its argument as typed.
TEST(HostOptions, LibraryViews) {
    HostOptions options;
    std::string error;
    // Read before the first parse, so this is the default of HostOptions itself: the memory tree
    // is the view when no option asks for another.
    EXPECT_EQ(options.view, HostOptions::kMemoryView);
    ASSERT_TRUE(Parse({"--file", "Z:\\a.dll", "--json", "--log"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kFileView);
    EXPECT_EQ(options.strFilePath, "Z:\\a.dll");
    EXPECT_EQ(options.output, HostOptions::kJson);

    // The list is stored as one string with its comma and space; parsing the command line does not
    // split it.
    ASSERT_TRUE(Parse({"--drivers", "a.sys, b.sys"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kDriversView);
    EXPECT_EQ(options.strDriverList, "a.sys, b.sys");
    EXPECT_EQ(options.nDriverMode, 0) << "the search mode unless told";
    // An empty list is valid here, so an empty strDriverList does not show whether --drivers was
    // given; the view does. --mode may also come before the option it belongs to.
    ASSERT_TRUE(Parse({"--mode", "1", "--drivers", "", "--encoding", "cp932"}, &options, &error)) << error;
    EXPECT_EQ(options.nDriverMode, 1);
    EXPECT_EQ(options.strDriverList, "");
    // "-7" begins with a dash but is still taken as the value of --mode, and a negative mode is
    // stored unchanged.
    ASSERT_TRUE(Parse({"--drivers", "x", "--mode", "-7"}, &options, &error)) << error;
    EXPECT_EQ(options.nDriverMode, -7);

    ASSERT_TRUE(Parse({"--expand", "$(WINDIR)\\x"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kExpandView);
    EXPECT_EQ(options.strTemplate, "$(WINDIR)\\x");
}

// Holds the usage text and the parser to the same option table, so that a row added to the table
// must show up in both.
TEST(HostOptions, TableDrivesUsageAndParser) {
    size_t nCount = 0;
    const HostOptionRow* pTable = HostOptionTable(&nCount);
    ASSERT_GT(nCount, 0u);
    const std::string usage = HostUsage();
    for (size_t i = 0; i < nCount; ++i) {
        const std::string name = pTable[i].pszName;
        // Rebuilds the start of the option's usage line: two spaces, the name and, if it takes
        // one, a space and its argument.
        std::string line = "  " + name;
        if (*pTable[i].pszArgument != '\0') line += std::string(" ") + pTable[i].pszArgument;
        // The space added at the end stops a name from matching as the beginning of a longer one.
        // It also means that the usage text must leave at least one space after even the longest
        // entry.
        EXPECT_NE(usage.find(line + " "), std::string::npos) << "row " << i << ": " << name;
        // Compares each name with the rows before it, which covers every pair once; two rows with
        // the same name would make the option ambiguous.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(name, pTable[j].pszName) << "rows " << j << " and " << i;
        // A switch is accepted alone; an option with an argument asks for it.
        HostOptions options;
        std::string error;
        // An empty pszArgument marks a switch, which takes no value.
        if (*pTable[i].pszArgument == '\0') {
            // A switch may know its name and still be refused alone: --virtual does not apply to
            // the memory tree, the view of a line without a view option. An error that names the
            // switch therefore counts as well.
            EXPECT_TRUE(ParseHostOptions({name}, &options, &error) || error.find(name) != std::string::npos)
                << "row " << i << ": " << error;
        } else {
            EXPECT_FALSE(ParseHostOptions({name}, &options, &error)) << "row " << i;
            // The whole message is compared. A missing argument is reported ahead of a wrong
            // scope: --cpuid alone asks for its argument, although it does not apply to the memory
            // tree either.
            EXPECT_EQ(error, name + " needs an argument") << "row " << i;
        }
    }
}

// Every option against every view: refused, with its scope's line, exactly where the table
// says it does not apply.
TEST(HostOptions, ScopesFromTheTable) {
    // A value each option with an argument accepts.
    const std::map<std::string, std::string> values = {
        {"--smbios", "t.bin"}, {"--smbios-version", "2.3"}, {"--hide-type", "17"}, {"--width", "60"},
        {"--encoding", "cp932"}, {"--archive", "t.arc"},   {"--page", "p.html"},  {"--file", "a.dll"},
        {"--drivers", "a.sys"},  {"--mode", "1"},           {"--expand", "$(A)"},  {"--usable", "512"},
        {"--os-bits", "32"},     {"--cpuid", "d.txt"},      {"--disk", "D:\\"},
    };
    size_t nCount = 0;
    const HostOptionRow* pTable = HostOptionTable(&nCount);
    // Turns a table row into the arguments that use it: the name, and for an option with an
    // argument its value from the map above.
    auto withValue = [&](const HostOptionRow& row) {
        std::vector<std::string> args = {row.pszName};
        if (*row.pszArgument != '\0') {
            // A new option with an argument needs an entry in the map. Without one this line fails
            // and names the option, and the empty string passed below lets the test go on instead
            // of at() throwing.
            EXPECT_EQ(values.count(row.pszName), 1u) << row.pszName << " needs a value in this test";
            args.push_back(values.count(row.pszName) != 0 ? values.at(row.pszName) : "");
        }
        return args;
    };
    // The views: the memory tree (no option), then each option that shows one.
    std::vector<std::pair<HostScope, std::vector<std::string>>> views = {{kMemoryScope, {}}};
    for (size_t i = 0; i < nCount; ++i) {
        // kShowsView marks the rows that choose a view; the others only modify one.
        if ((pTable[i].nScope & kShowsView) == 0) continue;
        // The mask drops the kShowsView flag and leaves the scope bit of the view this option
        // opens, which is what the other rows' nScope is tested against.
        const HostScope view = static_cast<HostScope>(pTable[i].nScope & kAnyScope);
        // A view's name in messages is the option that opens it, as in "not to --probes"; the
        // checks of the message's end below rely on this.
        EXPECT_EQ(HostScopeName(view), std::string(pTable[i].pszName)) << "row " << i;
        views.push_back({view, withValue(pTable[i])});
    }
    // The memory tree plus --checkup, --probes, --file, --drivers and --expand. A new view has to
    // raise this number; without the check, a lost flag in the table would quietly shrink the
    // test.
    ASSERT_EQ(views.size(), 6u);
    for (size_t i = 0; i < nCount; ++i) {
        const HostOptionRow& row = pTable[i];
        // Two view options on one line fail for another reason, "each show something else", so
        // they are left out of the scope check.
        if ((row.nScope & kShowsView) != 0) continue;
        for (const auto& view : views) {
            std::vector<std::string> args = view.second;
            for (const std::string& arg : withValue(row)) args.push_back(arg);
            HostOptions options;
            std::string error;
            const bool bParsed = Parse(args, &options, &error);
            const std::string line = std::string(row.pszName) + " applies to ";
            // In scope does not mean accepted: --smbios-version still lacks its --smbios, and
            // --width its --report. So only the scope message, known by ", not to ", must be
            // absent, and bParsed is not looked at.
            if ((row.nScope & view.first) != 0) {
                EXPECT_EQ(error.find(", not to "), std::string::npos) << row.pszName << " with " << view.first;
            } else {
                EXPECT_FALSE(bParsed) << row.pszName << " with " << view.first;
                // The message must begin with the option and its scope. For --width that is not
                // enough, as "--width applies to --report only" begins the same way, so the end is
                // compared with the view's name too.
                EXPECT_EQ(error.compare(0, line.size(), line), 0) << error;
                EXPECT_EQ(error.substr(error.size() - std::strlen(HostScopeName(view.first))),
                          HostScopeName(view.first)) << error;
            }
        }
        // The page opens its scope beside the memory tree's.
        if ((row.nScope & kPageScope) != 0) {
            // Options such as --usable are refused on the plain memory tree but apply once --page
            // is given. Here the line must be accepted in full, not merely be free of a scope
            // error.
            std::vector<std::string> args = {"--page", "p.html"};
            for (const std::string& arg : withValue(row)) args.push_back(arg);
            HostOptions options;
            std::string error;
            EXPECT_TRUE(Parse(args, &options, &error)) << row.pszName << ": " << error;
        }
    }
    // --page opens no view of its own, so the loop over the views did not check its name.
    EXPECT_EQ(HostScopeName(kPageScope), std::string("--page"));
}
