// os_version.cpp - the operating-system checks, decided on the raw readings; the checks
// without readings pass the system's.
#include "module/os_version.h"

#include <cstring>

#include "framework/string.h"

namespace {

// Answers yes-or-no questions about the Windows version and product type from the functions in an
// OsReadings. Most named checks hand a condition to CheckBasic or CheckExtended, which fetch a
// record through QueryVersion and apply the condition to it. Workstation and server checks may
// read a product text instead. No answer is kept, so each check queries again, some more than
// once. The forms without readings at the end pass SystemOsReadings() to their counterparts.
const DWORD kProductTypeBufferSize = 512;
const BYTE kProductTypeWorkstation = 1;
const WORD kSuitePersonal = 0x0200;

// Clears the record first, so a field the reading leaves alone is zero and not stack garbage;
// GetOsVersionWith hands fields out even after a failed query.
bool QueryVersion(const OsReadings& readings, OsRecordKind kind, OsVersionRecord* pRecord) {
    std::memset(pRecord, 0, sizeof *pRecord);
    return readings.pfnQueryVersion(kind, pRecord) != 0;
}

// On the 95/98/Me family the high word of the build number holds the version.
DWORD Build9x(const OsVersionRecord& r) { return r.dwBuildNumber & 0xFFFF; }

bool IsPlatform(const OsVersionRecord& r, DWORD dwPlatform) { return r.dwPlatformId == dwPlatform; }

// Major and minor bounds are tested separately, as the checks have always done: 6.0 is not
// "XP or later".
bool IsAtLeastXp(const OsVersionRecord& r) {
    return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5 && r.dwMinorVersion >= 1;
}

// The condition runs only on a record that was read. A failed query gives 0, so callers cannot
// tell "no" from "not known".
template <class Condition>
int CheckBasic(const OsReadings& readings, Condition condition) {
    OsVersionRecord r;
    return QueryVersion(readings, kBasicVersionRecord, &r) && condition(r) ? 1 : 0;
}

// Conditions that look at wProductType or wSuiteMask must come through here, because the basic
// record does not carry them.
template <class Condition>
int CheckExtended(const OsReadings& readings, Condition condition) {
    OsVersionRecord r;
    return QueryVersion(readings, kExtendedVersionRecord, &r) && condition(r) ? 1 : 0;
}

enum NtProduct { kWorkstation, kServer };

// Major version 5 is judged by the extended record, other NT versions by the product text. Outside
// the NT family, or when the source cannot be read, both products give 0, so "not a workstation"
// does not mean "server".
int IsNtProduct(const OsReadings& readings, NtProduct product) {
    if (!IsNtFamilyWith(readings)) return 0;
    if (IsNtMajorWith(readings, 5)) {
        return CheckExtended(readings, [product](const OsVersionRecord& r) {
            // Comparing two truth values serves both questions: for a product type of 3, kServer
            // compares false with false and passes, while kWorkstation compares false with true
            // and fails.
            return (r.wProductType == kProductTypeWorkstation) == (product == kWorkstation);
        });
    }
    char buffer[kProductTypeBufferSize] = {0};
    if (!readings.pfnReadProductOption("ProductType", buffer, sizeof buffer)) return 0;
    // The text may fill the buffer without a terminator, so the search stays within its 512 bytes:
    // "WinNT" with its zero gives length 5, no zero at all gives 512.
    const void* pNul = std::memchr(buffer, '\0', sizeof buffer);
    const int nLength = pNul != nullptr ? static_cast<int>(static_cast<const char*>(pNul) - buffer)
                                        : static_cast<int>(sizeof buffer);
    CString text(buffer, nLength);
    // The comparisons below are exact, so case is levelled first: "ServerNT" becomes "SERVERNT".
    text.MakeUpper();
    if (product == kWorkstation) return text == "WINNT" ? 1 : 0;
    // LANMANNT marks a domain controller, which counts as a server. A text that is none of the
    // three gives 0 for both products.
    return text == "SERVERNT" || text == "LANMANNT" ? 1 : 0;
}

}  // namespace

int IsWin32sWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin32s); });
}

int IsWin9xFamilyWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) { return IsPlatform(r, kPlatformWin9x); });
}

int IsWindows95With(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0;
    });
}

// The build must be masked before it is compared: a raw 0x040003B6 becomes 950 and fails,
// 0x04000457 becomes 1111 and passes. Unmasked, both would pass.
int IsWindows95Osr2With(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0 && Build9x(r) > 950;
    });
}

// The bound is strict, so 1111 itself fails. A record that passes here also passes the OSR2
// condition.
int IsWindows95Osr25With(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 0 && Build9x(r) > 1111;
    });
}

int IsWindows98With(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 10;
    });
}

// The minor version is not looked at: the build alone marks the Second Edition.
int IsWindows98SeWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && Build9x(r) == 2222;
    });
}

int IsWindowsMeWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformWin9x) && r.dwMinorVersion == 90;
    });
}

int IsWindowsMillenniumWith(const OsReadings& readings) { return IsWindowsMeWith(readings); }

int IsNtFamilyWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) { return IsPlatform(r, kPlatformNt); });
}

int IsNtMajorWith(const OsReadings& readings, DWORD dwMajor) {
    return CheckBasic(readings, [dwMajor](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion == dwMajor;
    });
}

// The minor version counts only when the major versions are equal, unlike in IsAtLeastXp: asked
// for 5.1, 6.0 passes on its major alone and 5.0 fails on its minor.
int IsNtAtLeastWith(const OsReadings& readings, DWORD dwMajor, DWORD dwMinor) {
    return CheckBasic(readings, [dwMajor, dwMinor](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) &&
               (r.dwMajorVersion > dwMajor || (r.dwMajorVersion == dwMajor && r.dwMinorVersion >= dwMinor));
    });
}

int IsNt4With(const OsReadings& readings) { return IsNtMajorWith(readings, 4); }

int IsWindows2000With(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion == 5 && r.dwMinorVersion == 0;
    });
}

int IsWindows2000OrLaterWith(const OsReadings& readings) {
    return CheckBasic(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5;
    });
}

int IsXpOrLaterWith(const OsReadings& readings) { return CheckBasic(readings, IsAtLeastXp); }

int IsXpWorkstationWith(const OsReadings& readings) {
    return CheckExtended(readings, [](const OsVersionRecord& r) {
        return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation;
    });
}

// Home and Professional split the XP workstations by one suite bit: a mask of 0x0300 has it and is
// Home, 0x0100 lacks it and is Professional. Change the two conditions together, or a machine
// could be both or neither.
int IsXpHomeWith(const OsReadings& readings) {
    return CheckExtended(readings, [](const OsVersionRecord& r) {
        return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation && (r.wSuiteMask & kSuitePersonal) != 0;
    });
}

int IsXpProfessionalWith(const OsReadings& readings) {
    return CheckExtended(readings, [](const OsVersionRecord& r) {
        return IsAtLeastXp(r) && r.wProductType == kProductTypeWorkstation && (r.wSuiteMask & kSuitePersonal) == 0;
    });
}

// Every product type other than workstation passes, domain controllers included.
int IsServer2003With(const OsReadings& readings) {
    return CheckExtended(readings, [](const OsVersionRecord& r) {
        return IsPlatform(r, kPlatformNt) && r.dwMajorVersion >= 5 && r.dwMinorVersion >= 2 &&
               r.wProductType != kProductTypeWorkstation;
    });
}

int IsNtWorkstationWith(const OsReadings& readings) { return IsNtProduct(readings, kWorkstation); }

int IsNtServerWith(const OsReadings& readings) { return IsNtProduct(readings, kServer); }

// Any output pointer may be null and is then skipped. The service pack buffer must hold the whole
// szCSDVersion array, since all of it is copied however short the text. The result tells whether
// this is the NT family, not whether the query worked.
int GetOsVersionWith(const OsReadings& readings, DWORD* pdwPlatformId, DWORD* pdwMajor, DWORD* pdwMinor,
                     DWORD* pdwBuild, char* pszServicePack) {
    OsVersionRecord r;
    // The result is not looked at: the outputs are written in either case.
    QueryVersion(readings, kBasicVersionRecord, &r);
    // Must come before the copy below, so that the caller's text is terminated even when the
    // reading filled the array.
    r.szCSDVersion[sizeof r.szCSDVersion - 1] = '\0';
    if (pdwPlatformId != nullptr) *pdwPlatformId = r.dwPlatformId;
    if (pdwMajor != nullptr) *pdwMajor = r.dwMajorVersion;
    if (pdwMinor != nullptr) *pdwMinor = r.dwMinorVersion;
    // The low word is taken on every platform, so callers get 950 and not 0x040003B6 on the 9x
    // family.
    if (pdwBuild != nullptr) *pdwBuild = r.dwBuildNumber & 0xFFFF;
    if (pszServicePack != nullptr) std::memcpy(pszServicePack, r.szCSDVersion, sizeof r.szCSDVersion);
    // Makes a query of its own, so 0 means either another family or a failed reading.
    return IsNtFamilyWith(readings);
}

int IsWin32s() { return IsWin32sWith(SystemOsReadings()); }
int IsWin9xFamily() { return IsWin9xFamilyWith(SystemOsReadings()); }
int IsWindows95() { return IsWindows95With(SystemOsReadings()); }
int IsWindows95Osr2() { return IsWindows95Osr2With(SystemOsReadings()); }
int IsWindows95Osr25() { return IsWindows95Osr25With(SystemOsReadings()); }
int IsWindows98() { return IsWindows98With(SystemOsReadings()); }
int IsWindows98Se() { return IsWindows98SeWith(SystemOsReadings()); }
int IsWindowsMe() { return IsWindowsMeWith(SystemOsReadings()); }
int IsWindowsMillennium() { return IsWindowsMillenniumWith(SystemOsReadings()); }
int IsNtFamily() { return IsNtFamilyWith(SystemOsReadings()); }
int IsNtMajor(DWORD dwMajor) { return IsNtMajorWith(SystemOsReadings(), dwMajor); }
int IsNtAtLeast(DWORD dwMajor, DWORD dwMinor) { return IsNtAtLeastWith(SystemOsReadings(), dwMajor, dwMinor); }
int IsNt4() { return IsNt4With(SystemOsReadings()); }
int IsWindows2000() { return IsWindows2000With(SystemOsReadings()); }
int IsWindows2000OrLater() { return IsWindows2000OrLaterWith(SystemOsReadings()); }
int IsXpOrLater() { return IsXpOrLaterWith(SystemOsReadings()); }
int IsXpWorkstation() { return IsXpWorkstationWith(SystemOsReadings()); }
int IsXpHome() { return IsXpHomeWith(SystemOsReadings()); }
int IsXpProfessional() { return IsXpProfessionalWith(SystemOsReadings()); }
int IsServer2003() { return IsServer2003With(SystemOsReadings()); }
int IsNtWorkstation() { return IsNtWorkstationWith(SystemOsReadings()); }
int IsNtServer() { return IsNtServerWith(SystemOsReadings()); }
int IsUserAdmin() { return IsUserAdminWith(SystemOsReadings()); }

// The null and buffer-size rules of GetOsVersionWith hold here too.
int GetOsVersion(DWORD* pdwPlatformId, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, char* pszServicePack) {
    return GetOsVersionWith(SystemOsReadings(), pdwPlatformId, pdwMajor, pdwMinor, pdwBuild, pszServicePack);
}
