// host_options_test.cpp - the stand-in host's command line: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include "host/qlncheck/host_options.h"

namespace {

bool Parse(const std::vector<std::string>& args, HostOptions* pOptions, std::string* pError) {
    return ParseHostOptions(args, pOptions, pError);
}

}  // namespace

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

TEST(HostOptions, AcceptedCommandLines) {
    HostOptions options;
    std::string error;

    ASSERT_TRUE(Parse({"--smbios", "Z:\\t\\a.raw", "--smbios-version", "2.3"}, &options, &error)) << error;
    EXPECT_EQ(options.strSmbiosFile, "Z:\\t\\a.raw");
    EXPECT_TRUE(options.bRawTable);
    EXPECT_EQ(options.nRawMajor, 2);
    EXPECT_EQ(options.nRawMinor, 3);

    ASSERT_TRUE(Parse({"--hide-type", "17", "--hide-type", "0", "--hide-type", "255", "--hide-type", "17"}, &options,
                      &error));
    EXPECT_EQ(options.hiddenTypes, (std::set<int>{0, 17, 255}));

    ASSERT_TRUE(Parse({"--json", "--archive", "t.arc", "--no-sister", "--log"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kJson);
    EXPECT_EQ(options.strArchiveFile, "t.arc");
    EXPECT_TRUE(options.bNoSister);
    EXPECT_TRUE(options.bLog);

    ASSERT_TRUE(Parse({"--report", "--width", "40", "--encoding", "cp932"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kReport);
    EXPECT_EQ(options.nWidth, 40);
    EXPECT_EQ(options.encoding, HostOptions::kCp932);

    ASSERT_TRUE(Parse({"--width", "1000", "--report"}, &options, &error));
    EXPECT_EQ(options.nWidth, 1000);

    ASSERT_TRUE(Parse({"--encoding", "cp932"}, &options, &error));
    EXPECT_EQ(options.output, HostOptions::kText);
    EXPECT_EQ(options.encoding, HostOptions::kCp932);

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

TEST(HostOptions, ProbesCommandLines) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--probes"}, &options, &error)) << error;
    EXPECT_TRUE(options.bProbes);
    EXPECT_TRUE(options.strCpuidFile.empty());
    EXPECT_EQ(options.strDiskRoot, "C:\\");
    EXPECT_EQ(options.output, HostOptions::kText);
    ASSERT_TRUE(Parse({"--cpuid", "Z:\\d.txt", "--json", "--disk", "Z:\\tmp", "--probes"}, &options, &error)) << error;
    EXPECT_EQ(options.strCpuidFile, "Z:\\d.txt");
    EXPECT_EQ(options.strDiskRoot, "Z:\\tmp");
    EXPECT_EQ(options.output, HostOptions::kJson);
    ASSERT_TRUE(Parse({"--probes", "--encoding", "cp932"}, &options, &error)) << error;
    EXPECT_EQ(options.encoding, HostOptions::kCp932);
}

TEST(HostOptions, RefusedCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"--smbios"},
        {"--smbios", ""},
        {"--archive"},
        {"--smbios-version", "2.3"},
        {"--smbios", "a", "--smbios-version", "2"},
        {"--smbios", "a", "--smbios-version", "2."},
        {"--smbios", "a", "--smbios-version", ".3"},
        {"--smbios", "a", "--smbios-version", "2.x"},
        {"--smbios", "a", "--smbios-version", "256.0"},
        {"--hide-type", "256"},
        {"--hide-type", "-1"},
        {"--hide-type", ""},
        {"--hide-type", "0x11"},
        {"--hide-type", "99999999999"},
        {"--report", "--width", "39"},
        {"--report", "--width", "1001"},
        {"--width", "80"},
        {"--json", "--report"},
        {"--json", "--encoding", "cp932"},
        {"--encoding", "sjis"},
        {"--bogus"},
        {"table.bin"},
        {"--file", ""},
        {"--file", "a", "--expand", "b"},
        {"--drivers", "a", "--file", "b"},
        {"--mode", "1"},
        {"--expand", "x", "--mode", "1"},
        {"--drivers", "a", "--mode", "one"},
        {"--drivers", "a", "--mode", "-"},
        {"--file", "a", "--smbios", "t.bin"},
        {"--drivers", "a", "--report"},
        {"--expand", "a", "--archive", "t.arc"},
        {"--file", "a", "--encoding", "cp932"},
        {"--cpuid", "dump.txt"},
        {"--disk", "D:\\"},
        {"--probes", "--cpuid", ""},
        {"--probes", "--disk", ""},
        {"--probes", "--report"},
        {"--probes", "--smbios", "t.bin"},
        {"--archive", "t.arc", "--probes"},
        {"--probes", "--hide-type", "17"},
        {"--probes", "--file", "a"},
        {"--usable", "4096"},
        {"--os-bits", "32"},
        {"--virtual"},
        {"--checkup", "--usable", "0"},
        {"--checkup", "--usable", "4k"},
        {"--checkup", "--usable", "-1"},
        {"--checkup", "--usable", "9999999999"},
        {"--checkup", "--os-bits", "16"},
        {"--checkup", "--os-bits", ""},
        {"--checkup", "--probes"},
        {"--checkup", "--file", "a"},
        {"--checkup", "--archive", "t.arc"},
        {"--checkup", "--no-sister"},
        {"--checkup", "--json", "--report"},
        {"--page", ""},
        {"--page", "p.html", "--probes"},
        {"--file", "a", "--page", "p.html"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        HostOptions options;
        options.nWidth = 1234;
        std::string error;
        EXPECT_FALSE(Parse(cases[i], &options, &error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "case " << i << ": " << error;
        EXPECT_EQ(options.nWidth, 1234) << "case " << i << ": a refused line leaves the options alone";
    }
}

TEST(HostOptions, CheckupCommandLines) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--checkup"}, &options, &error)) << error;
    EXPECT_TRUE(options.bCheckup);
    EXPECT_FALSE(options.bHasUsable || options.bVirtual);
    EXPECT_EQ(options.nOsBits, 0);
    ASSERT_TRUE(Parse({"--smbios", "t.bin", "--hide-type", "17", "--checkup", "--usable", "3584", "--os-bits", "32",
                       "--virtual", "--report", "--width", "60", "--log"},
                      &options, &error))
        << error;
    EXPECT_TRUE(options.bHasUsable);
    EXPECT_EQ(options.nUsableMb, 3584);
    EXPECT_EQ(options.nOsBits, 32);
    EXPECT_TRUE(options.bVirtual);
    EXPECT_EQ(options.output, HostOptions::kReport);
    EXPECT_EQ(options.view, HostOptions::kMemoryView) << "on the memory tree's table sources";
    ASSERT_TRUE(Parse({"--checkup", "--os-bits", "64", "--json"}, &options, &error)) << error;
    EXPECT_EQ(options.nOsBits, 64);
    EXPECT_EQ(options.output, HostOptions::kJson);
}

TEST(HostOptions, LibraryViews) {
    HostOptions options;
    std::string error;
    EXPECT_EQ(options.view, HostOptions::kMemoryView);
    ASSERT_TRUE(Parse({"--file", "Z:\\a.dll", "--json", "--log"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kFileView);
    EXPECT_EQ(options.strFilePath, "Z:\\a.dll");
    EXPECT_EQ(options.output, HostOptions::kJson);

    ASSERT_TRUE(Parse({"--drivers", "a.sys, b.sys"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kDriversView);
    EXPECT_EQ(options.strDriverList, "a.sys, b.sys");
    EXPECT_EQ(options.nDriverMode, 0) << "the search mode unless told";
    ASSERT_TRUE(Parse({"--mode", "1", "--drivers", "", "--encoding", "cp932"}, &options, &error)) << error;
    EXPECT_EQ(options.nDriverMode, 1);
    EXPECT_EQ(options.strDriverList, "");
    ASSERT_TRUE(Parse({"--drivers", "x", "--mode", "-7"}, &options, &error)) << error;
    EXPECT_EQ(options.nDriverMode, -7);

    ASSERT_TRUE(Parse({"--expand", "$(WINDIR)\\x"}, &options, &error)) << error;
    EXPECT_EQ(options.view, HostOptions::kExpandView);
    EXPECT_EQ(options.strTemplate, "$(WINDIR)\\x");
}

TEST(HostOptions, TableDrivesUsageAndParser) {
    size_t nCount = 0;
    const HostOptionRow* pTable = HostOptionTable(&nCount);
    ASSERT_GT(nCount, 0u);
    const std::string usage = HostUsage();
    for (size_t i = 0; i < nCount; ++i) {
        const std::string name = pTable[i].pszName;
        std::string line = "  " + name;
        if (*pTable[i].pszArgument != '\0') line += std::string(" ") + pTable[i].pszArgument;
        EXPECT_NE(usage.find(line + " "), std::string::npos) << "row " << i << ": " << name;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(name, pTable[j].pszName) << "rows " << j << " and " << i;
        // A switch is accepted alone; an option with an argument asks for it.
        HostOptions options;
        std::string error;
        if (*pTable[i].pszArgument == '\0') {
            EXPECT_TRUE(ParseHostOptions({name}, &options, &error) || error.find(name) != std::string::npos)
                << "row " << i << ": " << error;
        } else {
            EXPECT_FALSE(ParseHostOptions({name}, &options, &error)) << "row " << i;
            EXPECT_EQ(error, name + " needs an argument") << "row " << i;
        }
    }
}
