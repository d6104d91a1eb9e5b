// driver_paths_test.cpp - the driver entry list and the candidate paths of each entry in
// both modes.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fileinfo/driver_paths.h"

namespace {

// Copies into std::string, which compares by content and prints readably when an expectation
// fails.
std::vector<std::string> Strings(const std::vector<CString>& texts) {
    std::vector<std::string> out;
    for (const CString& text : texts) out.push_back(text.GetString());
    return out;
}

// Stands in for the expansion of environment variables and returns the entry unchanged, so the
// expected paths don't depend on the machine.
CString Unexpanded(const char* pszEntry) { return pszEntry; }

}  // namespace

// Blanks and tabs around an entry are dropped, but empty entries are kept: "a,,b" gives three and
// "x," gives two. The rows with \x83 need code page 932, where that byte starts a two-byte
// character.
TEST(DriverPaths, EntryLists) {
    const struct {
        const char* pszList;
        std::vector<std::string> expected;
    } cases[] = {
        {" a.sys ,b.sys,\tc ", {"a.sys", "b.sys", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"one", {"one"}},
        {"x,", {"x", ""}},
        {"", {""}},
        // A lone lead byte at the end is one character: the last entry stays.
        {"*AB,*C\x83", {"*AB", "*C\x83"}},
        {"*\x83", {"*\x83"}},
        {"a.sys, \x83", {"a.sys", "\x83"}},
        // A comma after a lead byte is that character's trailing byte, no separator.
        {"a\x83,b,c", {"a\x83,b", "c"}},
        {"\x83\x41,b", {"\x83\x41", "b"}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Strings(SplitDriverList(cases[i].pszList)), cases[i].expected) << "row " << i;
}

TEST(DriverPaths, DeviceListCandidates) {
    const struct {
        const char* pszEntry;
        bool bStar;
        std::vector<std::string> expected;
    } cases[] = {
        {"x.vxd", false, {"W\\system\\x.vxd", "W\\system32\\drivers\\x.vxd", "W\\system32\\x.vxd"}},
        {"\\x.vxd", false, {"W\\system\\x.vxd", "W\\system32\\drivers\\x.vxd", "W\\system32\\x.vxd"}},
        {"SYSTEM\\x.drv", false, {"W\\SYSTEM\\x.drv"}},
        {"system\\x.drv", false, {"W\\system\\x.drv"}},
        {"other\\x.drv", false, {"W\\system\\other\\x.drv", "W\\system32\\drivers\\other\\x.drv", "W\\system32\\other\\x.drv"}},
        {"D:\\drv\\x.sys", false, {"D:\\drv\\x.sys"}},
        {"*x", true, {}},
        {"\\*pnp", true, {}},
        {"ab", false, {}},  // shorter than three characters: no candidate
        {"", false, {}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // Reset for each row, so a true left by a star entry can't carry over.
        bool bStar = false;
        CString strName;
        EXPECT_EQ(Strings(DeviceListCandidates(cases[i].pszEntry, "W", &bStar, &strName)), cases[i].expected) << "row " << i;
        EXPECT_EQ(bStar, cases[i].bStar) << "row " << i;
    }
}

TEST(DriverPaths, SearchModeCandidates) {
    // Builds the ten candidates in the order the search must try them: for each extension, first
    // the base folder and then its drivers folder. With base "W\\system32\\" and name "a" the list
    // starts W\system32\a, W\system32\drivers\a, W\system32\a.sys.
    const auto both = [](const std::string& base, const std::string& name) {
        std::vector<std::string> out;
        for (const char* ext : {"", ".sys", ".drv", ".dll", ".exe"}) {
            out.push_back(base + name + ext);
            out.push_back(base + "drivers\\" + name + ext);
        }
        return out;
    };
    // Only ".sys" and what follows it is cut. "system\\x.drv" therefore keeps its extension and is
    // also tried as x.drv.sys. Entries that begin with system or system32 go straight below the
    // Windows folder; other relative ones go below its system32.
    const struct {
        const char* pszEntry;
        std::vector<std::string> expected;
    } cases[] = {
        {"a.sys", both("W\\system32\\", "a")},
        {"ab", both("W\\system32\\", "ab")},
        {"a.SyS.old", both("W\\system32\\", "a")},  // cut before ".SYS" in any case
        {"\\SystemRoot\\System32\\drivers\\x.sys", both("W\\", "System32\\drivers\\x")},
        {"System32\\DRIVERS\\x.sys", both("W\\", "System32\\DRIVERS\\x")},
        {"system\\x.drv", both("W\\", "system\\x.drv")},
        {"other\\x", both("W\\SYSTEM32\\", "other\\x")},
        {"C:\\dir\\x.sys", both("", "C:\\dir\\x")},
        {"%windir%\\x", both("W\\SYSTEM32\\", "%windir%\\x")},  // expanded by the given function
        {"x", {}},     // shorter than two characters: no candidate
        {"", {}},
        {".sys", both("W\\system32\\", "")},  // nothing left after the cut
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Strings(SearchModeCandidates(cases[i].pszEntry, "W", &Unexpanded)), cases[i].expected) << "row " << i;
    CStringList list;
    list.AddTail("C:\\Windows\\System32\\X.SYS");
    // The comparison ignores case but needs the whole path: one character less, as in the next
    // line, is no match.
    EXPECT_EQ(IsPathInList("c:\\windows\\system32\\x.sys", list), 1);
    EXPECT_EQ(IsPathInList("c:\\windows\\system32\\x.sy", list), 0);
}
