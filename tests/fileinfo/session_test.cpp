// session_test.cpp - the remote client, session and Terminal Server checks, and the Windows
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "fileinfo/session.h"
#include "framework/win32.h"

// Checks whether a client counts as remote, whether the system is an NT 4.0 Terminal Server, and
// which Windows folder is reported. The first test compares client and computer names, through the
// process's environment variables and then by passing them directly. The second first asks the
// real system, then supplies version and product values through the callbacks in kPresented. Those
// callbacks read g_system, so it has to be filled before each call that uses them.
TEST(Session, RemoteClientAgainstTheComputerName) {
    char szComputer[256] = {0};
    GetEnvironmentVariableA("COMPUTERNAME", szComputer, sizeof szComputer);
    // Without a real computer name the comparisons below would prove nothing, so the test stops
    // here.
    ASSERT_NE(szComputer[0], '\0');
    std::string lower = szComputer;
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);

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
    for (size_t i = 0; i < sizeof variables / sizeof variables[0]; ++i) {
        // A null value removes the variable, which is how the first row presents a missing
        // computer name.
        SetEnvironmentVariableA("CLIENTNAME", variables[i].pszClient);
        SetEnvironmentVariableA("COMPUTERNAME", variables[i].pszComputer);
        EXPECT_EQ(IsRemoteClient(), variables[i].nExpected) << "variables row " << i;
    }
    // The real name is put back before the session check, which runs with CLIENTNAME unset.
    SetEnvironmentVariableA("COMPUTERNAME", szComputer);
    SetEnvironmentVariableA("CLIENTNAME", nullptr);
    EXPECT_EQ(IsRemoteSession(), 0);

    // The same comparison without the environment. A missing name on either side answers 0, and so
    // do two empty names, which are equal.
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

struct PresentedSystem {
    bool bNt4;
    const char* pszProductType;
    std::string suite;  // empty: no ProductSuite value
};
PresentedSystem g_system;

// Answers the same for whichever record kind is asked for; only the major version follows
// g_system.
int PresentVersion(OsRecordKind, OsVersionRecord* pRecord) {
    std::memset(pRecord, 0, sizeof *pRecord);
    pRecord->dwPlatformId = kPlatformNt;
    pRecord->dwMajorVersion = g_system.bNt4 ? 4 : 5;
    pRecord->dwBuildNumber = 1381;
    pRecord->wProductType = 3;
    return 1;
}
// Returning 0 stands for a value that does not exist. An empty suite takes that path, so it is
// never presented as an empty value.
int PresentProductOption(const char* pszName, char* pBuffer, DWORD nSize) {
    if (std::strcmp(pszName, "ProductType") == 0) {
        std::strncpy(pBuffer, g_system.pszProductType, nSize);
        return 1;
    }
    if (std::strcmp(pszName, "ProductSuite") != 0 || g_system.suite.empty()) return 0;
    // Copies the raw bytes, embedded zeros included, and adds no terminator. The 600-byte suite is
    // cut to the caller's size.
    std::memcpy(pBuffer, g_system.suite.data(), std::min<size_t>(nSize, g_system.suite.size()));
    return 1;
}

const SessionReadings kPresented = {{&PresentVersion, &PresentProductOption}};

}  // namespace

TEST(Session, TerminalServerAndTheWindowsFolder) {
    char szSystem[MAX_PATH], szDir[MAX_PATH];
    GetWindowsDirectoryA(szSystem, sizeof szSystem);
    EXPECT_EQ(GetWindowsDir(szDir, sizeof szDir), std::strlen(szSystem));
    EXPECT_STREQ(szDir, szSystem);
    EXPECT_EQ(IsTerminalServerNT4(), 0);

    // Only NT 4.0 with a server product type and "Terminal Server" as the first suite entry, in
    // that exact case, answers 1. The explicit lengths keep the embedded zeros: 15 letters and two
    // zeros make 17, where a plain literal would stop at 15.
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
    // Given a path unlike the real folder, so the result shows whether it came from windir or from
    // the system.
    SetEnvironmentVariableA("windir", "C:\\tsuser\\WINDOWS");
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        g_system = PresentedSystem{cases[i].bNt4, cases[i].pszProductType, cases[i].suite};
        EXPECT_EQ(IsTerminalServerNT4With(kPresented), cases[i].nExpected) << "row " << i;
        // Cleared for each row, so a folder left by the row before cannot satisfy the comparison.
        std::memset(szDir, 0, sizeof szDir);
        const UINT n = GetWindowsDirWith(kPresented, szDir, sizeof szDir);
        EXPECT_STREQ(szDir, cases[i].nExpected ? "C:\\tsuser\\WINDOWS" : szSystem) << "row " << i;
        EXPECT_EQ(n, std::strlen(szDir)) << "row " << i;
    }
    g_system = PresentedSystem{true, "ServerNT", std::string("Terminal Server\0", 16)};
    // Filled beforehand, so the empty text expected below shows that the call itself cleared it.
    // The folder has 17 characters and needs 18 bytes with its zero, against 8 here.
    char szSmall[8] = "xxxxxxx";
    EXPECT_EQ(GetWindowsDirWith(kPresented, szSmall, sizeof szSmall), 0u) << "a folder that does not fit";
    EXPECT_STREQ(szSmall, "");
    // Puts windir back to the folder the system reported at the start, since the variable belongs
    // to the whole process.
    SetEnvironmentVariableA("windir", szSystem);
}
