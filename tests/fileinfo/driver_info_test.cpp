// driver_info_test.cpp - driver items: both modes against files placed in the prefix's
// Windows folders, with their log lines (the entry list and its candidate paths:
// driver_paths_test.cpp).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "fileinfo/driver_info.h"
#include "fileinfo/driver_paths.h"
#include "tests/fileinfo/fileinfo_test_support.h"

namespace {

// GetNext returns the item at pos and moves pos on, so the loop header has no step of its own. The
// names come out in list order, which makes each comparison with an expected vector a check of the
// order too.
std::vector<std::string> ChildNames(const CInfoItem& item) {
    std::vector<std::string> names;
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;)
        names.push_back(item.m_children.GetNext(pos)->m_strName.GetString());
    return names;
}

// Walks from the head and counts, so index 0 is the first child. An index past the end, or a
// negative one, gives null.
const CInfoItem* Child(const CInfoItem& item, int nIndex) {
    POSITION pos = item.m_children.GetHeadPosition();
    for (int i = 0; pos != nullptr; ++i) {
        const CInfoItem* pChild = item.m_children.GetNext(pos);
        if (i == nIndex) return pChild;
    }
    return nullptr;
}

}  // namespace

namespace {

// Driver files of this test's own in the prefix's Windows folders, removed at the end.
class PlacedDrivers {
public:
    // The process id in the tag keeps the placed files apart from real drivers and from those of
    // another test process running at the same time.
    PlacedDrivers() : m_tag("qd" + std::to_string(GetCurrentProcessId())) {
        char sz[MAX_PATH];
        GetWindowsDirectoryA(sz, sizeof sz);
        m_windows = sz;
        // Both calls simply fail when the folder exists, which is fine here. CreateDirectoryA
        // makes only the last part of a path, so system32 itself has to be there already.
        CreateDirectoryA((m_windows + "\\system").c_str(), nullptr);
        CreateDirectoryA((m_windows + "\\system32\\drivers").c_str(), nullptr);
    }
    // Deletes the files but leaves the folders. The object has to outlive the calls under test,
    // since they look for the files on disk.
    ~PlacedDrivers() {
        for (const std::string& path : m_placed) DeleteFileA(path.c_str());
    }
    // NAME (with the tag in front) in FOLDER below the Windows folder, a copy of FIXTURE.
    std::string Place(const std::string& folder, const std::string& name, const char* pszFixture = "no_resources.dll") {
        const std::string path = m_windows + "\\" + folder + "\\" + Name(name);
        // FALSE lets the copy replace a file of the same name that an earlier run left behind.
        CopyFileA(BuildPath(std::string("fixtures/fileinfo/") + pszFixture).c_str(), path.c_str(), FALSE);
        m_placed.push_back(path);
        return path;
    }
    // Tests build their entries and expected paths through this, so that they carry the same tag
    // as the files Place creates.
    std::string Name(const std::string& name) const { return m_tag + name; }
    const std::string& Windows() const { return m_windows; }

private:
    std::string m_tag;
    std::string m_windows;
    std::vector<std::string> m_placed;
};

}  // namespace

// Covers modes 0 and 2, where an entry stands for every existing file among its candidates, and an
// entry without one adds no child.
TEST(DriverInfo, SearchMode) {
    PlacedDrivers drivers;
    const std::string w = drivers.Windows();
    // The name a exists in two folders with two extensions and b in one, so a full search has
    // three files to find.
    drivers.Place("system32\\drivers", "a.sys");
    drivers.Place("system32", "a.dll");
    drivers.Place("system32\\drivers", "b.sys");
    const std::string a = drivers.Name("a"), b = drivers.Name("b");
    {
        // Each entry once, however often and in whatever form it is named.
        CInfoItem parent;
        DebugLogLines log;
        // "a.sys" and "a" lead to the same candidates, because the extension is cut before others
        // are tried. That is why "a.sys" also brings in a.dll, and why the second half of the list
        // adds nothing: four entries, three children.
        GetDriverInfo(&parent, (a + ".sys, " + b + ".sys," + a + ", " + b).c_str(), 0);
        EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{w + "\\system32\\drivers\\" + a + ".sys",
                                                                w + "\\system32\\" + a + ".dll",
                                                                w + "\\system32\\drivers\\" + b + ".sys"}));
        const std::vector<std::string> lines = log.Texts();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "GetDriverInfo " + a + ".sys, " + b + ".sys," + a + ", " + b);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Found!"), 3);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Not Found!"), 0) << "missing candidates are passed over";
    }
    // The expected paths keep the spelling of the entry, so "System32\\DRIVERS" stays in that case
    // although the file was placed under "system32\\drivers". Only the part up to the Windows
    // folder is put in front or replaced.
    const struct {
        std::string entry;
        std::vector<std::string> expected;
    } cases[] = {
        {"\\SystemRoot\\System32\\drivers\\" + b + ".sys", {w + "\\System32\\drivers\\" + b + ".sys"}},
        {"System32\\DRIVERS\\" + b + ".sys", {w + "\\System32\\DRIVERS\\" + b + ".sys"}},
        {w + "\\system32\\drivers\\" + b + ".sys", {w + "\\system32\\drivers\\" + b + ".sys"}},  // a drive letter
        {"%windir%\\system32\\drivers\\" + b, {w + "\\system32\\drivers\\" + b + ".sys"}},  // expanded
        {drivers.Name("missing") + ".sys", {}},
        {"q", {}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // A new parent for each row keeps the children of one row out of the next comparison.
        CInfoItem parent;
        GetDriverInfo(&parent, cases[i].entry.c_str(), 2);
        EXPECT_EQ(ChildNames(parent), cases[i].expected) << "row " << i << ": " << cases[i].entry;
    }
}

// Mode 1 reports on the devices listed instead of searching: an entry yields one child even when
// its file is missing. Of the six entries below only "ab" leaves no child, as it is shorter than
// three characters.
TEST(DriverInfo, DeviceListMode) {
    PlacedDrivers drivers;
    const std::string w = drivers.Windows();
    drivers.Place("system32\\drivers", "dev.sys");
    // Placed under "system" but asked for as "SYSTEM": Windows finds the file in either case, and
    // the child's name shows the case of the entry.
    drivers.Place("system", "old.drv");
    const std::string missing = drivers.Name("x.vxd");
    CInfoItem parent;
    DebugLogLines log;
    GetDriverInfo(&parent,
                  ("*PNP0A03, " + drivers.Name("dev.sys") + ", " + missing + ", SYSTEM\\" + drivers.Name("old.drv") +
                   ", SYSTEM\\" + drivers.Name("gone.drv") + ", ab")
                      .c_str(),
                  1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"*PNP0A03", w + "\\system32\\drivers\\" + drivers.Name("dev.sys"),
                                                            w + "\\system32\\" + missing,
                                                            w + "\\SYSTEM\\" + drivers.Name("old.drv"),
                                                            w + "\\SYSTEM\\" + drivers.Name("gone.drv")}));
    // An entry with a star is a device id and not a file, so it keeps its text as the name and
    // gets neither facts nor the not-found flag.
    const CInfoItem* pStar = Child(parent, 0);
    EXPECT_STREQ(pStar->m_strValue, "");
    EXPECT_EQ(pStar->m_children.GetCount(), 0);
    EXPECT_EQ(pStar->m_dwAttributes, 0u);
    // Children 2 and 4 are x.vxd and gone.drv, the two entries without a file.
    for (int i : {2, 4}) {
        const CInfoItem* pMissing = Child(parent, i);
        EXPECT_EQ(pMissing->m_dwAttributes, kDriverNotFoundFlag) << i;
        EXPECT_EQ(pMissing->m_children.GetCount(), 0) << i;
        EXPECT_STREQ(pMissing->m_strValue, "") << "display text 2417 is not in the module's own table";
    }
    const std::vector<std::string> lines = log.Texts();
    // The star entry never reaches the file lookup. The other four children do, which gives two
    // lines for dev.sys and old.drv and two for the missing files.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GetDriverInfoCore *PNP0A03"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Not Found!"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Found!"), 2);
    // The path reported as missing is looked up once, although x.vxd has three candidates.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GetDriverInfoCore " + w + "\\system32\\" + missing), 1);

    CInfoItem empty;
    GetDriverInfo(&empty, "", 1);
    // An empty list still splits into one empty entry, and that entry gets a child. The assertion
    // stops the test before Child could return null below.
    ASSERT_EQ(empty.m_children.GetCount(), 1);
    EXPECT_STREQ(Child(empty, 0)->m_strName, "") << "display text 2678, missing here";
    EXPECT_STREQ(Child(empty, 0)->m_strValue, "");
}

TEST(DriverInfo, TheFactsOfOneFile) {
    PlacedDrivers drivers;
    const std::string bare = drivers.Place("system32", "bare.dll");
    const std::string full = drivers.Place("system32", "full.dll", "ver_full.dll");
    CInfoItem parent;
    GetDriverInfoCore(&parent, bare.c_str());
    GetDriverInfoCore(&parent, full.c_str());
    // Calling the core function directly adds one child per call, in call order, so 0 is the bare
    // file and 1 the full one.
    ASSERT_EQ(parent.m_children.GetCount(), 2);

    // Without a version resource: the time, the size and the link date only.
    const CInfoItem* pBare = Child(parent, 0);
    EXPECT_STREQ(pBare->m_strName, bare.c_str());
    EXPECT_EQ(ChildNames(*pBare), (std::vector<std::string>{"", "", "Link Date"}));
    // The last digit of the seconds has to be even: DOS file times count in steps of two seconds.
    EXPECT_TRUE(std::regex_match(Child(*pBare, 0)->m_strValue.GetString(),
                                 std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:[0-5][02468])")));
    // This is the size of the fixture no_resources.dll, so rebuilding that file can change the
    // number.
    EXPECT_STREQ(Child(*pBare, 1)->m_strValue, "8422 Byte(s)");
    EXPECT_TRUE(std::regex_match(Child(*pBare, 2)->m_strValue.GetString(), std::regex("[0-9A-F]{8}")));

    // With one: all eleven facts in order.
    const CInfoItem* pFull = Child(parent, 1);
    ASSERT_EQ(pFull->m_children.GetCount(), 11);
    std::vector<std::string> values;
    // Starts at 3 because the time, size and link date come first, as for the bare file. Thus
    // values[0] is fact 3 and values[7] is fact 10.
    for (int i = 3; i < 11; ++i) values.push_back(Child(*pFull, i)->m_strValue.GetString());
    // The bytes are in code page 932. The 1041 in the expected text is 0x0411 in decimal (4 * 256
    // + 17), and 932 is the code page of the version strings.
    const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語, the native name of 0x0411
    EXPECT_EQ(values, (std::vector<std::string>{"1.2.3.4", japanese + "(1041-932)", "10.20.30.40",
                                                "\x83\x49\x83\x8b\x83\x94\x83\x40\x83\x93\x83\x5e\x8e\x8e\x8c\xb1\x95\x94",
                                                "Copyright (C) fixture makers", "\x95\x5c\x8e\xa6\x83\x5c\x83\x74\x83\x67",
                                                "\x8e\x8e\x8c\xb1\x97\x70\x82\xcc\x92\x8d\x8e\xdf", "Full fixture"}));
    EXPECT_STREQ(Child(*pFull, 7)->m_strName, "Copyright");
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Child(*pFull, i)->m_dwAttributes, 0u) << i;
}
