// os_version_test.cpp - the operating-system checks: their decisions on presented version
// records and ProductType values, and the system's own readings under Wine's version setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "module/os_version.h"

namespace {

// Each check, on the system's readings and on given ones.
struct NamedCheck {
    // The name is the key that expected sets are matched by, so it has to be spelled the same in
    // both places.
    const char* pszName;
    int (*pfn)();
    int (*pfnWith)(const OsReadings&);
};

const NamedCheck kChecks[] = {
    {"IsWin32s", IsWin32s, IsWin32sWith},
    {"IsWin9xFamily", IsWin9xFamily, IsWin9xFamilyWith},
    {"IsWindows95", IsWindows95, IsWindows95With},
    {"IsWindows95Osr2", IsWindows95Osr2, IsWindows95Osr2With},
    {"IsWindows95Osr25", IsWindows95Osr25, IsWindows95Osr25With},
    {"IsWindows98", IsWindows98, IsWindows98With},
    {"IsWindows98Se", IsWindows98Se, IsWindows98SeWith},
    {"IsWindowsMe", IsWindowsMe, IsWindowsMeWith},
    {"IsWindowsMillennium", IsWindowsMillennium, IsWindowsMillenniumWith},
    {"IsNtFamily", IsNtFamily, IsNtFamilyWith},
    {"IsNt4", IsNt4, IsNt4With},
    {"IsWindows2000", IsWindows2000, IsWindows2000With},
    {"IsWindows2000OrLater", IsWindows2000OrLater, IsWindows2000OrLaterWith},
    {"IsXpOrLater", IsXpOrLater, IsXpOrLaterWith},
    {"IsXpWorkstation", IsXpWorkstation, IsXpWorkstationWith},
    {"IsXpHome", IsXpHome, IsXpHomeWith},
    {"IsXpProfessional", IsXpProfessional, IsXpProfessionalWith},
    {"IsServer2003", IsServer2003, IsServer2003With},
    {"IsNtWorkstation", IsNtWorkstation, IsNtWorkstationWith},
    {"IsNtServer", IsNtServer, IsNtServerWith},
};

// Every check in kChecks answers 1 exactly when its name is in the set: on the readings when
// given, else on the system's.
void ExpectChecks(const OsReadings* pReadings, const std::set<std::string>& expectedTrue, const std::string& where) {
    // A check that is not in the set must answer 0, so each row of a table tests the full list and
    // not just the names it gives. Answers are compared with exactly 1, not just with nonzero.
    for (const NamedCheck& check : kChecks) {
        const int nExpected = expectedTrue.count(check.pszName) != 0 ? 1 : 0;
        const int nAnswer = pReadings != nullptr ? check.pfnWith(*pReadings) : check.pfn();
        EXPECT_EQ(nAnswer, nExpected) << where << ": " << check.pszName;
    }
}

// What the presented readings hold, and what the checks asked for.
struct Presented {
    OsVersionRecord record;
    bool bRefuseExtended;
    bool bRefuseBasic;
    const char* pProductType;  // null: the value is missing
    size_t nProductTypeSize;
    int nProductTypeReads;
};
// The functions in OsReadings take no context argument, so what they present has to be held in a
// global.
Presented g_presented;

int PresentVersion(OsRecordKind kind, OsVersionRecord* pRecord) {
    // A refusal returns before the record is written. The two kinds are refused separately, so a
    // test can withhold the extended record while the basic one still answers.
    if (kind == kExtendedVersionRecord ? g_presented.bRefuseExtended : g_presented.bRefuseBasic) return 0;
    *pRecord = g_presented.record;
    if (kind == kBasicVersionRecord) {
        // The basic record has no room for these two fields.
        pRecord->wSuiteMask = 0;
        pRecord->wProductType = 0;
    }
    return 1;
}

int PresentProductType(const char* pszName, char* pBuffer, DWORD nSize) {
    if (std::strcmp(pszName, "ProductType") != 0) return 0;
    // Counted before the checks below, so a read that then fails counts as well.
    ++g_presented.nProductTypeReads;
    // A value larger than the caller's buffer fails as a whole and is not cut.
    if (g_presented.pProductType == nullptr || g_presented.nProductTypeSize > nSize) return 0;
    // Just the given bytes are copied and no NUL is added, so the code under test has to end the
    // text itself.
    std::memcpy(pBuffer, g_presented.pProductType, g_presented.nProductTypeSize);
    return 1;
}

class OsVersionDecisionTest : public ::testing::Test {
protected:
    // Value initialization clears everything: a zero record, nothing refused, no ProductType value
    // and no reads counted.
    void SetUp() override { g_presented = Presented(); }

    // Sets only these six fields. The service pack text, the refusals, the ProductType value and
    // the read count carry over from earlier steps of the same test.
    static void Present(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor, DWORD dwBuild, WORD wSuite = 0,
                        BYTE nProduct = 1) {
        OsVersionRecord& r = g_presented.record;
        r.dwPlatformId = dwPlatform;
        r.dwMajorVersion = dwMajor;
        r.dwMinorVersion = dwMinor;
        r.dwBuildNumber = dwBuild;
        r.wSuiteMask = wSuite;
        r.wProductType = nProduct;
    }
    // Keeps the pointer, not a copy, so the text has to stay alive until the checks have run.
    // nSize includes the closing NUL only if the caller counts it.
    static void PresentProductTypeText(const char* pText, size_t nSize) {
        g_presented.pProductType = pText;
        g_presented.nProductTypeSize = nSize;
    }

    const OsReadings m_readings = {&PresentVersion, &PresentProductType};
};

TEST_F(OsVersionDecisionTest, ChecksOnEachVersion) {
    static const char kWinNt[] = "WinNT";
    struct Case {
        DWORD dwPlatform, dwMajor, dwMinor, dwBuild;
        WORD wSuite;
        BYTE nProduct;
        std::set<std::string> expectedTrue;
    };
    // The 95 family rows sit on both sides of the build limits, taken from the low word: 0x03B6 is
    // 950 and plain Windows 95, 0x03B7 is 951 and OSR2. 0x0457 is 1111 and not yet OSR 2.5, 0x0458
    // is 1112 and is. On 5.x workstations the suite bit 0x0200 separates Home from Professional:
    // 0x0100 and 0 both give Professional.
    const Case cases[] = {
        {0, 3, 10, 0, 0, 0, {"IsWin32s"}},
        {1, 4, 0, 0x040003B6, 0, 0, {"IsWin9xFamily", "IsWindows95"}},
        {1, 4, 0, 0x040003B7, 0, 0, {"IsWin9xFamily", "IsWindows95", "IsWindows95Osr2"}},
        // High words never count on the 95 family: 0x0457 is 1111, not above it.
        {1, 4, 0, 0xFFFF0457, 0, 0, {"IsWin9xFamily", "IsWindows95", "IsWindows95Osr2"}},
        {1, 4, 0, 0x04000458, 0, 0, {"IsWin9xFamily", "IsWindows95", "IsWindows95Osr2", "IsWindows95Osr25"}},
        {1, 4, 10, 0x040A07CE, 0, 0, {"IsWin9xFamily", "IsWindows98"}},
        {1, 4, 10, 0x040A08AE, 0, 0, {"IsWin9xFamily", "IsWindows98", "IsWindows98Se"}},
        // The Second Edition is the build alone, whatever the minor version.
        {1, 4, 90, 0x123408AE, 0, 0, {"IsWin9xFamily", "IsWindows98Se", "IsWindowsMe", "IsWindowsMillennium"}},
        {1, 4, 90, 0x045A0BB8, 0, 0, {"IsWin9xFamily", "IsWindowsMe", "IsWindowsMillennium"}},
        {2, 4, 0, 1381, 0, 1, {"IsNtFamily", "IsNt4", "IsNtWorkstation"}},
        {2, 5, 0, 2195, 0, 1, {"IsNtFamily", "IsWindows2000", "IsWindows2000OrLater", "IsNtWorkstation"}},
        {2, 5, 0, 2195, 0, 3, {"IsNtFamily", "IsWindows2000", "IsWindows2000OrLater", "IsNtServer"}},
        {2, 5, 1, 2600, 0x0200, 1,
         {"IsNtFamily", "IsWindows2000OrLater", "IsXpOrLater", "IsXpWorkstation", "IsXpHome", "IsNtWorkstation"}},
        {2, 5, 1, 2600, 0x0100, 1,
         {"IsNtFamily", "IsWindows2000OrLater", "IsXpOrLater", "IsXpWorkstation", "IsXpProfessional", "IsNtWorkstation"}},
        {2, 5, 2, 3790, 0, 3, {"IsNtFamily", "IsWindows2000OrLater", "IsXpOrLater", "IsServer2003", "IsNtServer"}},
        {2, 5, 2, 3790, 0, 1,
         {"IsNtFamily", "IsWindows2000OrLater", "IsXpOrLater", "IsXpWorkstation", "IsXpProfessional", "IsNtWorkstation"}},
        // Minor bounds are tested apart from the major one: 6.0 is not "XP or later".
        {2, 6, 0, 6002, 0, 1, {"IsNtFamily", "IsWindows2000OrLater", "IsNtWorkstation"}},
        {2, 6, 1, 7601, 0x0100, 1,
         {"IsNtFamily", "IsWindows2000OrLater", "IsXpOrLater", "IsXpWorkstation", "IsXpProfessional", "IsNtWorkstation"}},
        {2, 10, 0, 19045, 0, 3, {"IsNtFamily", "IsWindows2000OrLater", "IsNtWorkstation"}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        Present(c.dwPlatform, c.dwMajor, c.dwMinor, c.dwBuild, c.wSuite, c.nProduct);
        // NT systems other than 5.x answer the workstation question from the registry.
        PresentProductTypeText(kWinNt, sizeof kWinNt);
        // In the last row the record's product type is 3, yet IsNtWorkstation is expected: on 10.0
        // the presented "WinNT" decides, not the record.
        ExpectChecks(&m_readings, c.expectedTrue, "row " + std::to_string(i));
    }
}

// The version is compared as a pair: 5.0 is at least 4.9 although its minor number is lower, since
// the major already decides.
TEST_F(OsVersionDecisionTest, NtMajorAndNtAtLeast) {
    Present(2, 5, 0, 2195);
    EXPECT_EQ(IsNtMajorWith(m_readings, 5), 1);
    EXPECT_EQ(IsNtMajorWith(m_readings, 4), 0);
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 5, 0), 1);
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 5, 1), 0);
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 4, 9), 1);
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 6, 0), 0);
    Present(2, 6, 0, 6002);
    // IsXpOrLater differs here: it answers 0 for the same 6.0, as the table above shows.
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 5, 1), 1) << "a higher major needs no minor";
    Present(1, 5, 0, 0);
    EXPECT_EQ(IsNtMajorWith(m_readings, 5), 0) << "not the NT platform";
    EXPECT_EQ(IsNtAtLeastWith(m_readings, 4, 0), 0) << "not the NT platform";
}

TEST_F(OsVersionDecisionTest, RefusedQueriesAnswerZero) {
    // With the extended record this would be a Home workstation, so the zeros of IsXpWorkstation,
    // IsXpHome and IsNtWorkstation below come from the refusal. The other three would be 0 for
    // this record anyway.
    Present(2, 5, 1, 2600, 0x0200, 1);
    g_presented.bRefuseExtended = true;
    EXPECT_EQ(IsXpOrLaterWith(m_readings), 1) << "the basic record still answers";
    EXPECT_EQ(IsXpWorkstationWith(m_readings), 0);
    EXPECT_EQ(IsXpHomeWith(m_readings), 0);
    EXPECT_EQ(IsXpProfessionalWith(m_readings), 0);
    EXPECT_EQ(IsServer2003With(m_readings), 0);
    EXPECT_EQ(IsNtWorkstationWith(m_readings), 0);
    EXPECT_EQ(IsNtServerWith(m_readings), 0);
    EXPECT_EQ(g_presented.nProductTypeReads, 0) << "5.x never falls back on the registry";

    // Now neither kind of record is given, and even IsXpOrLater, which could still use the basic
    // one, has to answer 0.
    g_presented.bRefuseBasic = true;
    ExpectChecks(&m_readings, {}, "basic record refused");
    // The outputs start with leftovers, so the zeros and the empty text below show that a failed
    // query clears them.
    DWORD dwPlatform = 7, dwMajor = 7, dwMinor = 7, dwBuild = 7;
    char szServicePack[128];
    std::memset(szServicePack, 'x', sizeof szServicePack);
    EXPECT_EQ(GetOsVersionWith(m_readings, &dwPlatform, &dwMajor, &dwMinor, &dwBuild, szServicePack), 0);
    EXPECT_EQ(dwPlatform + dwMajor + dwMinor + dwBuild, 0u);
    EXPECT_STREQ(szServicePack, "");
}

TEST_F(OsVersionDecisionTest, ProductTypeValueOnNtOtherThanFive) {
    struct Case {
        const char* pValue;
        size_t nSize;
        int nWorkstation, nServer;
    };
    static const char kLong[] = "SERVERNTX";
    static char kUnterminated[512];
    std::memset(kUnterminated, 'A', sizeof kUnterminated);
    // The names are compared without regard to case and as a whole, so "SERVERNTX" is neither
    // kind. In the row of size 5 "WinNT" arrives without its NUL and still has to match. The 512
    // bytes of 'A' fill the buffer with no NUL at all. A value that is missing, unknown or too
    // long makes both checks answer 0.
    const Case cases[] = {
        {"WinNT", 6, 1, 0},
        {"winnt", 6, 1, 0},
        {"ServerNT", 9, 0, 1},
        {"sErVeRnT", 9, 0, 1},
        {"LanmanNT", 9, 0, 1},
        // The text ends at its first NUL: what follows it does not count.
        {"ServerNT\0Junk", 14, 0, 1},
        {"WinNT\0", 5, 1, 0},
        {kLong, sizeof kLong, 0, 0},
        {"", 1, 0, 0},
        {kUnterminated, sizeof kUnterminated, 0, 0},
        {nullptr, 0, 0, 0},
        // More than the 512-byte buffer holds: the read fails.
        {kUnterminated, sizeof kUnterminated + 1, 0, 0},
    };
    // One major version on each side of 5, since 5.x takes its answer from the extended record
    // instead.
    for (DWORD dwMajor : {4u, 6u}) {
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            // The record's product type stays at 3 in all rows, so the rows that expect a
            // workstation show that the record is not consulted.
            Present(2, dwMajor, 0, 1381, 0, 3);
            PresentProductTypeText(cases[i].pValue, cases[i].nSize);
            EXPECT_EQ(IsNtWorkstationWith(m_readings), cases[i].nWorkstation) << "major " << dwMajor << ", row " << i;
            EXPECT_EQ(IsNtServerWith(m_readings), cases[i].nServer) << "major " << dwMajor << ", row " << i;
        }
    }
    Present(1, 4, 10, 2222);
    PresentProductTypeText("WinNT", 6);
    // The loop above has counted its own reads, so the count restarts before the 95 family is
    // checked.
    g_presented.nProductTypeReads = 0;
    EXPECT_EQ(IsNtWorkstationWith(m_readings), 0);
    EXPECT_EQ(IsNtServerWith(m_readings), 0);
    EXPECT_EQ(IsUserAdminWith(m_readings), 0);
    EXPECT_EQ(g_presented.nProductTypeReads, 0) << "the 95 family has no product type";
}

TEST_F(OsVersionDecisionTest, GetOsVersionReducesTheBuildOnEveryPlatform) {
    // Only the low word of the build is kept: 0x12340A28 becomes 0x0A28, which is 2600.
    Present(2, 5, 1, 0x12340A28);
    std::strcpy(g_presented.record.szCSDVersion, "Service Pack 3");
    DWORD dwPlatform = 0, dwMajor = 0, dwMinor = 0, dwBuild = 0;
    char szServicePack[128] = "stale";
    EXPECT_EQ(GetOsVersionWith(m_readings, &dwPlatform, &dwMajor, &dwMinor, &dwBuild, szServicePack), 1);
    EXPECT_EQ(dwPlatform, 2u);
    EXPECT_EQ(dwMajor, 5u);
    EXPECT_EQ(dwMinor, 1u);
    EXPECT_EQ(dwBuild, 0x0A28u);
    EXPECT_STREQ(szServicePack, "Service Pack 3");

    Present(1, 4, 10, 0x040A08AE);
    // A text that fills the whole field still comes back terminated.
    std::memset(g_presented.record.szCSDVersion, 'A', sizeof g_presented.record.szCSDVersion);
    // The result tells whether the platform is NT, so 0 comes back here although every output is
    // filled. A refused query also returns 0 but leaves the platform at 0 as well.
    EXPECT_EQ(GetOsVersionWith(m_readings, &dwPlatform, &dwMajor, &dwMinor, &dwBuild, szServicePack), 0);
    EXPECT_EQ(dwPlatform, 1u);
    EXPECT_EQ(dwMinor, 10u);
    EXPECT_EQ(dwBuild, 2222u);
    // The last of the 128 bytes gives way to the terminator, which leaves 127 characters.
    EXPECT_EQ(std::strlen(szServicePack), 127u);
}

// The system's readings. The test set of os_versions.cmake runs this executable under each
// Windows version Wine can present and names the version in QLN_OS_VERSION.
TEST(OsVersionSystemTest, ReadingsMatchWinesVersionSetting) {
    // Without the variable there is no telling which version to expect, so an ordinary run skips
    // this test.
    const char* pszVersion = std::getenv("QLN_OS_VERSION");
    if (pszVersion == nullptr) GTEST_SKIP() << "QLN_OS_VERSION names the version Wine presents";
    struct Case {
        const char* pszSetting;
        DWORD dwPlatform, dwMajor, dwMinor, dwBuild;
        std::set<std::string> expectedTrue;
    };
    // Expected for 10.0: its minor number 0 is below the 1 that IsXpOrLater asks for, so the XP
    // checks are absent although the system is newer. 6.1 passes them and shares the set with 5.1.
    const std::set<std::string> kNt = {"IsNtFamily", "IsWindows2000OrLater", "IsNtWorkstation"};
    const std::set<std::string> kXpOrLater = {"IsNtFamily",      "IsWindows2000OrLater", "IsXpOrLater",
                                              "IsXpWorkstation", "IsXpProfessional",     "IsNtWorkstation"};
    const Case cases[] = {
        {"win95", 1, 4, 0, 950, {"IsWin9xFamily", "IsWindows95"}},
        // Wine's Windows 98 is the Second Edition by its build's low word, 2222.
        {"win98", 1, 4, 10, 2222, {"IsWin9xFamily", "IsWindows98", "IsWindows98Se"}},
        {"winme", 1, 4, 90, 3000, {"IsWin9xFamily", "IsWindowsMe", "IsWindowsMillennium"}},
        // NT 4 answers from the prefix's ProductOptions value, "WinNT".
        {"nt40", 2, 4, 0, 1381, {"IsNtFamily", "IsNt4", "IsNtWorkstation"}},
        {"win2k", 2, 5, 0, 2195, {"IsNtFamily", "IsWindows2000", "IsWindows2000OrLater", "IsNtWorkstation"}},
        {"winxp", 2, 5, 1, 2600, kXpOrLater},
        // Wine's default: Windows 7 up to Wine 8, Windows 10 since.
        {"default", 2, 6, 1, 7601, kXpOrLater},
        {"default", 2, 10, 0, 19045, kNt},
    };
    // An output that is never written keeps 99, which matches no row.
    DWORD dwPlatform = 99, dwMajor = 99, dwMinor = 99, dwBuild = 99;
    char szServicePack[128];
    const int nNt = GetOsVersion(&dwPlatform, &dwMajor, &dwMinor, &dwBuild, szServicePack);
    const Case* pCase = nullptr;
    // The version is part of the match because "default" has two rows. Platform and build are left
    // out of it and compared afterwards, so a wrong one is reported by itself.
    for (const Case& c : cases)
        if (c.pszSetting == std::string(pszVersion) && c.dwMajor == dwMajor && c.dwMinor == dwMinor) pCase = &c;
    ASSERT_NE(pCase, nullptr) << pszVersion << " read as " << dwPlatform << " " << dwMajor << "." << dwMinor << "."
                              << dwBuild;
    EXPECT_EQ(dwPlatform, pCase->dwPlatform);
    EXPECT_EQ(dwBuild, pCase->dwBuild);
    EXPECT_EQ(nNt, dwPlatform == 2 ? 1 : 0);
    // Null readings make each check query the system itself.
    ExpectChecks(nullptr, pCase->expectedTrue, pszVersion);
    // Asked about the very version just read, both must answer 1 on NT. On the 95 family the
    // platform alone makes them 0.
    EXPECT_EQ(IsNtMajor(dwMajor), dwPlatform == 2 ? 1 : 0);
    EXPECT_EQ(IsNtAtLeast(dwMajor, dwMinor), dwPlatform == 2 ? 1 : 0);
    // Wine's user is in the built-in Administrators group; the 95 family has no groups.
    EXPECT_EQ(IsUserAdmin(), dwPlatform == 2 ? 1 : 0);
}

}  // namespace
