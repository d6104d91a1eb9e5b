// os_version.cpp - the operating-system checks, decided on the raw readings.
#include "module/os_version.h"

#include <cstring>

#include "framework/string.h"

namespace {

const DWORD kProductTypeBufferSize = 512;
const BYTE kProductTypeWorkstation = 1;
const WORD kSuitePersonal = 0x0200;

// Zero-initialised: a null member means the system's reading.
OsReadings g_readings;

bool QueryVersion(OsRecordKind kind, OsVersionRecord* pRecord) {
    std::memset(pRecord, 0, sizeof *pRecord);
    int (*pfn)(OsRecordKind, OsVersionRecord*) = g_readings.pfnQueryVersion;
    if (pfn == nullptr) pfn = SystemOsReadings().pfnQueryVersion;
    return pfn(kind, pRecord) != 0;
}

bool ReadProductType(char* pBuffer, DWORD nSize) {
    int (*pfn)(char*, DWORD) = g_readings.pfnReadProductType;
    if (pfn == nullptr) pfn = SystemOsReadings().pfnReadProductType;
    return pfn(pBuffer, nSize) != 0;
}

// On the 95/98/Me family the high word of the build number holds the version.
DWORD Build9x(const OsVersionRecord& r) { return r.dwBuildNumber & 0xFFFF; }

bool IsPlatform(const OsVersionRecord& r, DWORD dwPlatform) { return r.dwPlatformId == dwPlatform; }

// Major and minor bounds are tested separately, as the checks have always done: 6.0 is not
// "XP or later".
bool IsAtLeastXp(const OsVersionRecord& r) {
    return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5 && r.dwMinorVersion >= 1;
}

template <class Condition>
int CheckBasic(Condition condition) {
    OsVersionRecord r;
    return QueryVersion(kBasicVersionRecord, &r) && condition(r) ? 1 : 0;
}

template <class Condition>
int CheckExtended(Condition condition) {
    OsVersionRecord r;
    return QueryVersion(kExtendedVersionRecord, &r) && condition(r) ? 1 : 0;
}

enum NtProduct { kWorkstation, kServer };

int IsNtProduct(NtProduct product) {
    if (!IsNtFamily()) return 0;
    if (IsNtMajor(5)) {
        return CheckExtended([product](const OsVersionRecord& r) {
            return (r.wProductType == kProductTypeWorkstation) == (product == kWorkstation);
        });
    }
    char buffer[kProductTypeBufferSize] = {0};
    if (!ReadProductType(buffer, sizeof buffer)) return 0;
    const void* pNul = std::memchr(buffer, '\0', sizeof buffer);
    const int nLength = pNul != nullptr ? static_cast<int>(static_cast<const char*>(pNul) - buffer)
                                        : static_cast<int>(sizeof buffer);
    CString text(buffer, nLength);
    text.MakeUpper();
    if (product == kWorkstation) return text == "WINNT" ? 1 : 0;
    return text == "SERVERNT" || text == "LANMANNT" ? 1 : 0;
}

}  // namespace

OsReadings SetOsReadings(const OsReadings& readings) {
    const OsReadings previous = g_readings;
    g_readings = readings;
    return previous;
}

int IsWin32s() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin32s); });
}

int IsWin9xFamily() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x); });
}

int IsWindows95() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0; });
}

int IsWindows95Osr2() {
    return CheckBasic([](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0 && Build9x(r) > 950;
    });
}

int IsWindows95Osr25() {
    return CheckBasic([](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0 && Build9x(r) > 1111;
    });
}

int IsWindows98() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 10; });
}

// The minor version is not looked at: the build alone marks the Second Edition.
int IsWindows98Se() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x) && Build9x(r) == 2222; });
}

int IsWindowsMe() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 90; });
}

int IsWindowsMillennium() { return IsWindowsMe(); }

int IsNtFamily() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformNt); });
}

int IsNtMajor(DWORD dwMajor) {
    return CheckBasic([dwMajor](const OsVersionRecord& r) { return IsPlatform(r, kPlatformNt) && r.dwMajorVersion == dwMajor; });
}

int IsNtAtLeast(DWORD dwMajor, DWORD dwMinor) {
    return CheckBasic([dwMajor, dwMinor](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) &&
               (r.dwMajorVersion > dwMajor || (r.dwMajorVersion == dwMajor && r.dwMinorVersion >= dwMinor));
    });
}

int IsNt4() { return IsNtMajor(4); }

int IsWindows2000() {
    return CheckBasic([](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion == 5 && r.dwMinorVersion == 0;
    });
}

int IsWindows2000OrLater() {
    return CheckBasic([](const OsVersionRecord& r) { return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5; });
}

int IsXpOrLater() { return CheckBasic(IsAtLeastXp); }

int IsXpWorkstation() {
    return CheckExtended([](const OsVersionRecord& r) { return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation; });
}

int IsXpHome() {
    return CheckExtended([](const OsVersionRecord& r) {
        return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation && (r.wSuiteMask & kSuitePersonal) != 0;
    });
}

int IsXpProfessional() {
    return CheckExtended([](const OsVersionRecord& r) {
        return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation && (r.wSuiteMask & kSuitePersonal) == 0;
    });
}

int IsServer2003() {
    return CheckExtended([](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5 && r.dwMinorVersion >= 2 &&
               r.wProductType != kProductTypeWorkstation;
    });
}

int IsNtWorkstation() { return IsNtProduct(kWorkstation); }

int IsNtServer() { return IsNtProduct(kServer); }

int GetOsVersion(DWORD* pdwPlatformId, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, char* pszServicePack) {
    OsVersionRecord r;
    QueryVersion(kBasicVersionRecord, &r);
    r.szCSDVersion[sizeof r.szCSDVersion - 1] = '\0';
    if (pdwPlatformId != nullptr) *pdwPlatformId = r.dwPlatformId;
    if (pdwMajor != nullptr) *pdwMajor = r.dwMajorVersion;
    if (pdwMinor != nullptr) *pdwMinor = r.dwMinorVersion;
    if (pdwBuild != nullptr) *pdwBuild = r.dwBuildNumber & 0xFFFF;
    if (pszServicePack != nullptr) std::memcpy(pszServicePack, r.szCSDVersion, sizeof r.szCSDVersion);
    return IsNtFamily();
}
