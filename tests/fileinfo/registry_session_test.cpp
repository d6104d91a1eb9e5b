// registry_session_test.cpp - registry trees copied, moved and deleted in the test prefix's
// registry; session and Terminal Server checks; the Windows folder; error texts; the
// late-bound graphics call; the message pump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fileinfo/error_text.h"
#include "fileinfo/graphics_calls.h"
#include "fileinfo/message_pump.h"
#include "fileinfo/reg_tree.h"
#include "fileinfo/session.h"
#include "framework/win32.h"
#include "module/display_text.h"
#include "module/os_version.h"

namespace {

// A key of this test's own under HKEY_CURRENT_USER, removed (with what is below it) at the end.
class TestKey {
public:
    // The process id keeps two test runs at the same time off each other's keys, but two TestKey
    // objects in one process share one path. Constructing the second therefore wipes what the
    // first holds. Remove here clears anything an earlier run with the same id left behind.
    TestKey() : m_path("Software\\QlnRegTreeTest" + std::to_string(GetCurrentProcessId())) { Remove(); }
    ~TestKey() { Remove(); }
    // An empty argument gives the root key itself, without a trailing backslash.
    std::string Path(const std::string& below) const { return below.empty() ? m_path : m_path + "\\" + below; }

    // Creates the key, and missing keys above it, before writing. The ASSERT needs a void function
    // and leaves this helper alone when it fails; the calling test goes on.
    void SetValue(const std::string& key, const std::string& name, DWORD dwType, const std::string& data) const {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        // The byte count comes from the string's size, so embedded NULs are stored as they are and
        // a REG_SZ value must bring its own terminator in data.
        RegSetValueExA(hKey, name.c_str(), 0, dwType, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
        RegCloseKey(hKey);
    }
    // RegCreateKeyExA makes the missing parents too, so "tree\\a\\inner" yields three keys below
    // the root in one call.
    void CreateKey(const std::string& key) const {
        HKEY hKey = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        RegCloseKey(hKey);
    }
    // A failed open of whatever kind reads as missing, not just an absent key.
    bool Exists(const std::string& key) const {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
        RegCloseKey(hKey);
        return true;
    }
    // Every key below KEY (relative paths, "" for KEY itself) and its values as "name=type:data".
    std::map<std::string, std::vector<std::string>> Tree(const std::string& key) const {
        std::map<std::string, std::vector<std::string>> tree;
        // A missing key gives an empty map, while an existing key without values gives one entry,
        // "" with an empty list. Comparisons of two trees rely on that difference.
        Collect(Path(key), "", &tree);
        return tree;
    }

private:
    // Walks depth first: full is the path to open, relative the name under which the key is
    // recorded. Because relative starts empty at the chosen key, trees under different parents can
    // be compared directly.
    static void Collect(const std::string& full, const std::string& relative,
                        std::map<std::string, std::vector<std::string>>* pTree) {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return;
        // Indexing adds the entry even when the key has no values, so empty keys such as src\\sub2
        // take part in the comparisons.
        std::vector<std::string>& values = (*pTree)[relative];
        for (DWORD i = 0;; ++i) {
            char szName[1100];
            // Both sizes are in-out parameters that the call overwrites with the actual lengths,
            // so they are set afresh each round. The 8192 bytes leave room for the 5000-byte
            // value; a value beyond that would fail the call and end the list early.
            DWORD dwName = sizeof szName, dwType = 0, dwData = 8192;
            std::vector<BYTE> data(dwData);
            if (RegEnumValueA(hKey, i, szName, &dwName, nullptr, &dwType, data.data(), &dwData) != ERROR_SUCCESS) break;
            values.push_back(std::string(szName) + "=" + std::to_string(dwType) + ":" +
                             std::string(reinterpret_cast<char*>(data.data()), dwData));
        }
        // Names are gathered first and the handle closed before descending, so a single key is
        // open at a time however deep the tree goes.
        std::vector<std::string> subkeys;
        for (DWORD i = 0;; ++i) {
            char szName[1100];
            DWORD dwName = sizeof szName;
            if (RegEnumKeyExA(hKey, i, szName, &dwName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            subkeys.push_back(szName);
        }
        RegCloseKey(hKey);
        for (const std::string& name : subkeys)
            Collect(full + "\\" + name, relative.empty() ? name : relative + "\\" + name, pTree);
    }
    void Remove() const {
        // Puts the normal delete call back first, since a test that ended early could have left
        // its refusing replacement in place and the cleanup would then leave keys behind.
        SetDeleteRegKeyCall(nullptr);
        DeleteRegTree(HKEY_CURRENT_USER, m_path.c_str());
    }
    std::string m_path;
};

// The source tree of the copy tests: a small first value, a 5000-byte second value, a third
// value, one of exactly 4096 bytes, and subkeys two levels deep. (The registry enumerates
// values by name, so the names set the order.)
void MakeSource(const TestKey& key, bool bBigValue) {
    // The explicit length keeps the terminator: "one" and its NUL make 4 bytes, where the plain
    // constructor would stop at 3.
    key.SetValue("src", "a_first", REG_SZ, std::string("one\0", 4));
    // Sorts between a_first and c_third, so a copy that stops here has one value done and two
    // still to come.
    if (bBigValue) key.SetValue("src", "b_big", REG_BINARY, std::string(5000, 'b'));
    key.SetValue("src", "c_third", REG_DWORD, std::string("\x03\0\0\0", 4));
    key.SetValue("src", "d_edge", REG_BINARY, std::string(4096, 'e'));
    // Two strings, each with its NUL, and the closing NUL of the list: 2 + 2 + 1 = 5 bytes.
    key.SetValue("src\\sub1", "x", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
    // The empty name is the key's default value.
    key.SetValue("src\\sub1\\deep", "", REG_SZ, std::string("default\0", 8));
    // A subkey with no values, to show that the copy creates empty keys as well.
    key.CreateKey("src\\sub2");
}

}  // namespace

TEST(RegTree, CopyStopsItsValuesAtABigOneAndStillCopiesEverySubkey) {
    TestKey key;
    MakeSource(key, true);
    // The result is 0 although values are left out, so the return value alone does not prove a
    // whole copy.
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    auto source = key.Tree("src");
    auto copy = key.Tree("dst");
    ASSERT_EQ(source[""].size(), 4u);
    // An ASSERT, because the next line indexes the first element.
    ASSERT_EQ(copy[""].size(), 1u) << "only the value before the 5000-byte one";
    EXPECT_EQ(copy[""][0], source[""][0]);
    // The root entries differ by design and are dropped, which leaves sub1, sub1\\deep and sub2:
    // the 3 entries counted below.
    source.erase("");
    copy.erase("");
    EXPECT_EQ(copy, source) << "every subkey with its values";
    EXPECT_EQ(copy.size(), 3u);
}

TEST(RegTree, CopyOfValuesOfEveryTypeUpToTheLimitIsWhole) {
    TestKey key;
    MakeSource(key, false);
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    // Includes d_edge, so a value of exactly 4096 bytes is still within the limit.
    EXPECT_EQ(key.Tree("dst"), key.Tree("src"));
}

TEST(RegTree, CopyIntoAnExistingDestinationOrFromNothingCopiesNothing) {
    TestKey key;
    MakeSource(key, false);
    key.SetValue("dst", "mine", REG_SZ, std::string("kept\0", 5));
    const auto before = key.Tree("dst");
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    // Neither merged nor overwritten: the existing value stays and nothing from src is added
    // beside it.
    EXPECT_EQ(key.Tree("dst"), before);
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("new").c_str(), HKEY_CURRENT_USER, key.Path("none").c_str()),
              ERROR_FILE_NOT_FOUND);
    // A source that cannot be opened must not leave an empty destination key behind.
    EXPECT_FALSE(key.Exists("new"));
}

TEST(RegTree, CopyOrMoveIntoItsOwnSubtreeIsRefused) {
    TestKey key;
    MakeSource(key, false);
    const auto before = key.Tree("src");
    // Three spellings of a place below src: two levels down, in other letter case (registry names
    // ignore case), and with doubled and trailing backslashes. A plain prefix comparison of the
    // paths would miss the second.
    const char* const apBelow[] = {"src\\sub1\\copy", "SRC\\new", "src\\\\new\\"};
    for (const char* pszBelow : apBelow) {
        EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path(pszBelow).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()),
                  ERROR_INVALID_PARAMETER)
            << pszBelow;
        // The move is judged by its source: if it deleted src after the refused copy, the data
        // would be lost.
        MoveRegTree(HKEY_CURRENT_USER, key.Path(pszBelow).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
        EXPECT_EQ(key.Tree("src"), before) << pszBelow;
    }
    // A copy onto the source itself is no copy into its subtree: the destination exists, so
    // nothing is copied (0), and a move keeps its source.
    for (const char* pszSame : {"src", "SRC\\"}) {
        EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path(pszSame).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0)
            << pszSame;
        MoveRegTree(HKEY_CURRENT_USER, key.Path(pszSame).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
        EXPECT_EQ(key.Tree("src"), before) << pszSame;
    }
    // A sibling whose name begins like the source is not below it.
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("src2").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    // "src2" shares its first three characters with "src", so the check for a subtree has to end
    // at a backslash and not in the middle of a name.
    EXPECT_EQ(key.Tree("src2"), before);
}

TEST(RegTree, MoveDeletesItsSourceOnlyAfterAWholeCopy) {
    TestKey key;
    // A partial copy (the 5000-byte value stays behind) keeps the source whole.
    MakeSource(key, true);
    const auto source = key.Tree("src");
    MoveRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
    EXPECT_EQ(key.Tree("src"), source);
    // The destination made by the partial copy is left in place, which is what sets up the next
    // step.
    EXPECT_TRUE(key.Exists("dst"));

    // So does a destination that exists already.
    MoveRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
    EXPECT_EQ(key.Tree("src"), source);

    // A whole copy moves the tree.
    TestKey whole;
    // The second TestKey has the same path as the first, and its constructor has just removed that
    // tree. The source is thus built on empty ground, without the dst left above.
    MakeSource(whole, false);
    const auto wholeSource = whole.Tree("src");
    MoveRegTree(HKEY_CURRENT_USER, whole.Path("moved").c_str(), HKEY_CURRENT_USER, whole.Path("src").c_str());
    EXPECT_FALSE(whole.Exists("src"));
    EXPECT_EQ(whole.Tree("moved"), wholeSource);
}

namespace {

// Refuses to delete keys named "stuck", as a key without delete access would be refused.
LONG RefuseStuck(HKEY hParent, const char* pszSubKey) {
    // Accepts both a path and a bare name. For "tree\\stuck" strrchr points at the backslash and +
    // 1 skips it; a name without a backslash is compared whole.
    const char* pszName = std::strrchr(pszSubKey, '\\');
    if (std::strcmp(pszName != nullptr ? pszName + 1 : pszSubKey, "stuck") == 0) return ERROR_ACCESS_DENIED;
    return RegDeleteKeyA(hParent, pszSubKey);
}

}  // namespace

TEST(RegTree, DeleteEndsWhenASubkeyCannotBeDeleted) {
    TestKey key;
    // The refused key sits between two deletable ones, so the test shows that deletion goes on
    // past a refusal. A loop that kept retrying the first remaining subkey would never return.
    key.CreateKey("tree\\a\\inner");
    key.CreateKey("tree\\stuck\\below");
    key.CreateKey("tree\\z");
    SetDeleteRegKeyCall(&RefuseStuck);
    DeleteRegTree(HKEY_CURRENT_USER, key.Path("tree").c_str());
    // Restored before the checks, so the second DeleteRegTree below runs with the normal call.
    SetDeleteRegKeyCall(nullptr);
    // Everything deletable is gone; the refused key and the keys above it stay.
    std::map<std::string, std::vector<std::string>> expected = {{"", {}}, {"stuck", {}}};
    // "below" is gone although its parent was refused, since subkeys are deleted before the key
    // that holds them.
    EXPECT_EQ(key.Tree("tree"), expected);

    DeleteRegTree(HKEY_CURRENT_USER, key.Path("tree").c_str());
    EXPECT_FALSE(key.Exists("tree"));
    DeleteRegTree(HKEY_CURRENT_USER, key.Path("never").c_str());  // a missing key: nothing happens
}

TEST(Session, RemoteClientAgainstTheComputerName) {
    char szComputer[256] = {0};
    GetEnvironmentVariableA("COMPUTERNAME", szComputer, sizeof szComputer);
    // The rest of the test compares against this name and restores it at the end, so it cannot go
    // on without one.
    ASSERT_NE(szComputer[0], '\0');
    std::string lower = szComputer;
    // Folds ASCII letters only, for example 'P' to 'P' - 'A' + 'a' = 'p'; other bytes stay as they
    // are.
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);

    // A null value deletes the variable instead of setting it to an empty text.
    SetEnvironmentVariableA("CLIENTNAME", nullptr);
    EXPECT_EQ(IsRemoteClient(), 0) << "CLIENTNAME unset";
    SetEnvironmentVariableA("CLIENTNAME", (lower + " \t").c_str());
    EXPECT_EQ(IsRemoteClient(), 0) << "equal but for case and trailing blanks";
    SetEnvironmentVariableA("CLIENTNAME", "FARAWAY-TERMINAL");
    EXPECT_EQ(IsRemoteClient(), 1) << "a different client";

    // Through the system's variables: a computer name that cannot be read answers 0, and two
    // Japanese characters whose trailing bytes differ only as letters would are different.
    const struct {
        const char* pszClient;
        const char* pszComputer;  // null: not set
        int nExpected;
    } variables[] = {
        {"FARAWAY-TERMINAL", nullptr, 0},
        {"\x83\x61", "\x83\x41", 1},
        {"\x83\x61pc", "\x83\x61PC ", 0},
    };
    // In the second row both names share the lead byte 0x83, and the trailing bytes 0x61 and 0x41
    // are 'a' and 'A' in ASCII; folding byte by byte would wrongly call them equal. In the third,
    // real letters follow the character, so "pc" and "PC " do match.
    for (size_t i = 0; i < sizeof variables / sizeof variables[0]; ++i) {
        SetEnvironmentVariableA("CLIENTNAME", variables[i].pszClient);
        SetEnvironmentVariableA("COMPUTERNAME", variables[i].pszComputer);
        EXPECT_EQ(IsRemoteClient(), variables[i].nExpected) << "variables row " << i;
    }
    // The environment belongs to the whole process, so the real computer name goes back for later
    // tests. CLIENTNAME has to be unset before IsRemoteSession is expected to answer 0.
    SetEnvironmentVariableA("COMPUTERNAME", szComputer);
    SetEnvironmentVariableA("CLIENTNAME", nullptr);
    EXPECT_EQ(IsRemoteSession(), 0);

    // The same comparison with the names passed in directly, which allows null on either side
    // without touching the environment. A line end counts as trailing white space; a leading blank
    // makes the names differ.
    const struct {
        const char* pszClient;
        const char* pszComputer;
        int nExpected;
    } cases[] = {
        {nullptr, "PC", 0},
        {"PC", nullptr, 0},  // no computer name to compare with
        {"pc  ", "PC", 0},
        {"PC", "pc\r\n", 0},
        {"", "", 0},
        {"PC1", "PC", 1},
        {" PC", "PC", 1},           // only trailing white space goes
        {"\x83\x61", "\x83\x41", 1},  // a trailing byte that looks like "a" is not a letter
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(IsRemoteClientName(cases[i].pszClient, cases[i].pszComputer), cases[i].nExpected) << "row " << i;
}

namespace {

// What the replacement readings below report. They are plain function pointers and carry no state
// of their own, so they take it from g_system at each call.
struct PresentedSystem {
    bool bNt4;
    const char* pszProductType;
    std::string suite;  // empty: no ProductSuite value
};
// Starts zeroed, with a null product type. Assign it before calling code that reads the product
// type, because PresentProductType copies from that pointer.
PresentedSystem g_system;

// Answers every kind of record alike. Clearing the record first leaves the fields not set here at
// zero instead of at the caller's old contents.
int PresentVersion(OsRecordKind, OsVersionRecord* pRecord) {
    std::memset(pRecord, 0, sizeof *pRecord);
    pRecord->dwPlatformId = kPlatformNt;
    pRecord->dwMajorVersion = g_system.bNt4 ? 4 : 5;
    pRecord->dwBuildNumber = 1381;
    pRecord->wProductType = 3;
    return 1;
}
int PresentProductType(char* pBuffer, DWORD nSize) {
    std::strncpy(pBuffer, g_system.pszProductType, nSize);
    return 1;
}
int PresentSuite(char* pBuffer, DWORD nSize) {
    if (g_system.suite.empty()) return 0;
    // Copies the raw bytes, at most nSize of them, and adds no terminator, so the reader has to
    // cope with a value that lacks one.
    std::memcpy(pBuffer, g_system.suite.data(), std::min<size_t>(nSize, g_system.suite.size()));
    return 1;
}

// Installs the replacement readings for its own lifetime. Each setter hands back the readings that
// were in force; they are kept and reinstalled by the destructor, also when a failed ASSERT leaves
// the test early.
class PresentedTerminalServer {
public:
    PresentedTerminalServer()
        : m_os(SetOsReadings(OsReadings{&PresentVersion, &PresentProductType})),
          m_session(SetSessionReadings(SessionReadings{&PresentSuite})) {}
    ~PresentedTerminalServer() {
        SetOsReadings(m_os);
        SetSessionReadings(m_session);
    }

private:
    OsReadings m_os;
    SessionReadings m_session;
};

}  // namespace

TEST(Session, TerminalServerAndTheWindowsFolder) {
    char szSystem[MAX_PATH], szDir[MAX_PATH];
    // The reference folder is taken before anything is replaced, and the three checks after it run
    // against the real system.
    GetWindowsDirectoryA(szSystem, sizeof szSystem);
    EXPECT_EQ(GetWindowsDir(szDir, sizeof szDir), std::strlen(szSystem));
    EXPECT_STREQ(szDir, szSystem);
    EXPECT_EQ(IsTerminalServerNT4(), 0);

    PresentedTerminalServer presented;
    // A row answers 1 only with NT 4, a server product type (ServerNT or LanmanNT) and "Terminal
    // Server" as the first string of the suite, in exactly that case. In the fourth row it comes
    // second, after "Small Business" (14 + 1 + 15 + 2 = 32 bytes), and does not count.
    const struct {
        bool bNt4;
        const char* pszProductType;
        std::string suite;
        int nExpected;
    } cases[] = {
        {true, "ServerNT", std::string("Terminal Server\0\0", 17), 1},
        {true, "LanmanNT", std::string("Terminal Server\0", 16), 1},
        {true, "ServerNT", std::string("Terminal Server", 15), 1},  // no terminator in the value
        {true, "ServerNT", std::string("Small Business\0Terminal Server\0\0", 32), 0},
        {true, "ServerNT", std::string("terminal server\0", 16), 0},
        {true, "ServerNT", "", 0},
        {true, "WinNT", std::string("Terminal Server\0", 16), 0},
        {false, "ServerNT", std::string("Terminal Server\0", 16), 0},
        {true, "ServerNT", std::string(600, 'T'), 0},
    };
    // A path unlike the real folder, so the result shows which source was used: the variable on a
    // presented NT 4 Terminal Server, the system's folder otherwise.
    SetEnvironmentVariableA("windir", "C:\\tsuser\\WINDOWS");
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        g_system = PresentedSystem{cases[i].bNt4, cases[i].pszProductType, cases[i].suite};
        EXPECT_EQ(IsTerminalServerNT4(), cases[i].nExpected) << "row " << i;
        // Without this, a call that wrote nothing could pass on the text of the row before.
        std::memset(szDir, 0, sizeof szDir);
        const UINT n = GetWindowsDir(szDir, sizeof szDir);
        EXPECT_STREQ(szDir, cases[i].nExpected ? "C:\\tsuser\\WINDOWS" : szSystem) << "row " << i;
        EXPECT_EQ(n, std::strlen(szDir)) << "row " << i;
    }
    g_system = PresentedSystem{true, "ServerNT", std::string("Terminal Server\0", 16)};
    // The windir path has 17 characters and needs 18 bytes with its terminator. Filling the buffer
    // with x shows that the failure empties it instead of leaving it alone or writing part of the
    // path.
    char szSmall[8] = "xxxxxxx";
    EXPECT_EQ(GetWindowsDir(szSmall, sizeof szSmall), 0u) << "a folder that does not fit";
    EXPECT_STREQ(szSmall, "");
    SetEnvironmentVariableA("windir", szSystem);
}

TEST(ErrorText, SystemTextsInTheUsersLanguage) {
    char* pszExpected = nullptr;
    // The function allocates the text and stores its address through the last-but-two argument,
    // hence the cast of a pointer to a pointer and the size 0. LocalFree releases it at the end.
    ASSERT_NE(FormatMessageA(0x1300, nullptr, ERROR_FILE_NOT_FOUND, GetUserDefaultUILanguage(),
                             reinterpret_cast<LPSTR>(&pszExpected), 0, nullptr),
              0u);
    // The caller owns the returned text and frees it with LocalFree.
    char* pszText = GetErrorMessage(ERROR_FILE_NOT_FOUND);
    ASSERT_NE(pszText, nullptr);
    EXPECT_STREQ(pszText, pszExpected);
    LocalFree(pszText);

    // Set directly before each call under test, since system calls in between may change the
    // thread's last error.
    SetLastError(ERROR_FILE_NOT_FOUND);
    pszText = GetLastErrorMessage();
    ASSERT_NE(pszText, nullptr);
    EXPECT_STREQ(pszText, pszExpected);
    LocalFree(pszText);

    char szText[512];
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastErrorText(szText, sizeof szText), szText);
    EXPECT_STREQ(szText, pszExpected);
    // Room for four characters and the terminator. The checks ask for a terminated beginning of
    // the full text and allow it to be shorter than four.
    char szCut[5];
    SetLastError(ERROR_FILE_NOT_FOUND);
    GetLastErrorText(szCut, sizeof szCut);
    EXPECT_LE(std::strlen(szCut), 4u);
    EXPECT_EQ(std::string(pszExpected).compare(0, std::strlen(szCut), szCut), 0);
    LocalFree(pszExpected);

    const DWORD kNoSuchCode = 0x2FFFFF00;
    EXPECT_EQ(GetErrorMessage(kNoSuchCode), nullptr);
    SetLastError(kNoSuchCode);
    // Old contents that must be cleared: a code without a text gives an empty string here, where
    // GetErrorMessage gives null.
    std::strcpy(szText, "old");
    GetLastErrorText(szText, sizeof szText);
    EXPECT_STREQ(szText, "");
}

// Also run as a copy for which Wine disables msimg32.dll (QLN_MSIMG32=absent): every blend
// then answers 0 and leaves the pixels alone.
TEST(GraphicsCalls, AlphaBlendOnMemoryDeviceContexts) {
    const char* pszLibrary = std::getenv("QLN_MSIMG32");
    const bool bAbsent = pszLibrary != nullptr && std::strcmp(pszLibrary, "absent") == 0;
    if (bAbsent) {
        // Confirms the premise: if the library did load, the zeros expected below would say
        // nothing about its absence.
        EXPECT_EQ(LoadLibraryA("msimg32.dll"), nullptr) << "the library is disabled for this copy";
    }
    HDC hScreen = GetDC(nullptr);
    HDC hDest = CreateCompatibleDC(hScreen);
    HDC hSource = CreateCompatibleDC(hScreen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and a
    // bitmap compatible with it would lose the colours.
    HBITMAP hDestBitmap = CreateCompatibleBitmap(hScreen, 4, 4);
    HBITMAP hSourceBitmap = CreateCompatibleBitmap(hScreen, 4, 4);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOldDest = SelectObject(hDest, hDestBitmap);
    HGDIOBJ hOldSource = SelectObject(hSource, hSourceBitmap);
    SetPixel(hDest, 1, 1, RGB(0, 0, 255));
    SetPixel(hSource, 0, 0, RGB(255, 0, 0));
    // A constant alpha of 255 with no per-pixel alpha replaces the destination, so blue becomes
    // pure red.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, 0};
    EXPECT_EQ(CallAlphaBlend(hDest, 1, 1, 1, 1, hSource, 0, 0, 1, 1, blend), bAbsent ? 0 : 1);
    EXPECT_EQ(GetPixel(hDest, 1, 1), bAbsent ? RGB(0, 0, 255) : RGB(255, 0, 0));
    // A half-transparent blend of red over green.
    SetPixel(hDest, 2, 2, RGB(0, 255, 0));
    const BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_EQ(CallAlphaBlend(hDest, 2, 2, 1, 1, hSource, 0, 0, 1, 1, half), bAbsent ? 0 : 1);
    const COLORREF mixed = GetPixel(hDest, 2, 2);
    // With alpha 128 red gives 255 * 128 / 255 = 128 and green keeps 255 * 127 / 255 = 127; the
    // tolerance of 2 covers rounding.
    EXPECT_NEAR(GetRValue(mixed), bAbsent ? 0 : 128, 2);
    EXPECT_NEAR(GetGValue(mixed), bAbsent ? 255 : 127, 2);
    // A source rectangle outside the source fails, and the failure comes back as 0.
    EXPECT_EQ(CallAlphaBlend(hDest, 0, 0, 1, 1, hSource, 10, 10, 5, 5, blend), 0);
    // The original bitmaps go back first, as a bitmap cannot be deleted properly while it is
    // selected into a context.
    SelectObject(hDest, hOldDest);
    SelectObject(hSource, hOldSource);
    DeleteObject(hDestBitmap);
    DeleteObject(hSourceBitmap);
    DeleteDC(hDest);
    DeleteDC(hSource);
    EXPECT_EQ(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA), 0) << "no window";
}

namespace {

int g_nReceived = 0;
LRESULT CALLBACK CountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Counts the test's own message alone, so those sent while the window is created or destroyed
    // do not disturb the totals.
    if (uMsg == WM_APP + 1) ++g_nReceived;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

TEST(MessagePump, DispatchesPostedMessagesAndStopsAtQuit) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QlnPumpTest";
    RegisterClassA(&wc);
    // A message-only window is never shown and gets no paint or broadcast messages, which keeps
    // the queue to what the test posts.
    HWND hWnd = CreateWindowA("QlnPumpTest", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    g_nReceived = 0;
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    EXPECT_EQ(PumpWaitingMessages(), 0);
    EXPECT_EQ(g_nReceived, 2);
    MSG msg;
    // A null window looks at the whole thread's queue, and PM_NOREMOVE leaves it unchanged.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "nothing left waiting";

    // The quit message ends the pump, which then works again for what comes after it.
    PostQuitMessage(0);
    // Quit gives the same 0 as an emptied queue, so the return value does not tell the two apart.
    EXPECT_EQ(PumpWaitingMessages(), 0);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit message was taken";
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    EXPECT_EQ(PumpWaitingMessages(), 0);
    // The two from before and the one posted after the quit message.
    EXPECT_EQ(g_nReceived, 3);
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(hWnd);
    UnregisterClassA("QlnPumpTest", wc.hInstance);
}

TEST(LoadDisplayString, TextsOfTheModulesTable) {
    EXPECT_STREQ(LoadDisplayString(2599), "Total Width");
    // An unknown number gives an empty string and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(LoadDisplayString(2417), "") << "driver texts are not in the module's table";
}
