// os_version_win32.cpp - the system's readings behind the operating-system checks, and the
// administrator test.
#include <cstring>
#include <vector>

#include "framework/win32/access_token.h"
#include "framework/win32/registry_key.h"
#include "module/os_version.h"

namespace {

// Turns what Windows reports into the 1-or-0 answers of the checks. SystemOsReadings hands out the
// version query and the registry read as function pointers; the administrator test takes the
// family decision from the readings it is given, then walks the groups of the real process token.
// The sizes checked here are the ones GetVersionExA uses to tell the two record kinds apart.
static_assert(sizeof(OSVERSIONINFOA) == 148, "basic version record");
static_assert(sizeof(OSVERSIONINFOEXA) == 156, "extended version record");

int QuerySystemVersion(OsRecordKind kind, OsVersionRecord* pRecord) {
    OSVERSIONINFOEXA info;
    std::memset(&info, 0, sizeof info);
    // The size must be set before the call, because it selects the record to fill. A refused query
    // returns before *pRecord is touched.
    info.dwOSVersionInfoSize = kind == kExtendedVersionRecord ? sizeof(OSVERSIONINFOEXA) : sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return 0;
    pRecord->dwMajorVersion = info.dwMajorVersion;
    pRecord->dwMinorVersion = info.dwMinorVersion;
    pRecord->dwBuildNumber = info.dwBuildNumber;
    pRecord->dwPlatformId = info.dwPlatformId;
    std::memcpy(pRecord->szCSDVersion, info.szCSDVersion, sizeof pRecord->szCSDVersion);
    // After a basic query the suite mask and product type keep whatever the caller had in them.
    if (kind == kExtendedVersionRecord) {
        pRecord->wSuiteMask = info.wSuiteMask;
        pRecord->wProductType = info.wProductType;
    }
    return 1;
}

int ReadSystemProductOption(const char* pszName, char* pBuffer, DWORD nSize) {
    DWORD dwSize = nSize;
    const char* const pszKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
    return CRegistryKey::ReadValue(HKEY_LOCAL_MACHINE, pszKey, pszName, nullptr, pBuffer, &dwSize) == ERROR_SUCCESS ? 1 : 0;
}

const DWORD kTokenRead = 0x20008;
const DWORD kFirstGroupBufferSize = 16;

}  // namespace

OsReadings SystemOsReadings() { return OsReadings{&QuerySystemVersion, &ReadSystemProductOption}; }

int IsUserAdminWith(const OsReadings& readings) {
    if (!IsNtFamilyWith(readings)) return 0;
    CAccessToken token;
    std::vector<BYTE> groups;
    if (!token.OpenForProcess(kTokenRead) || !token.ReadInformation(TokenGroups, kFirstGroupBufferSize, &groups))
        return 0;
    // The group list is already in the vector, so the token can close here; the SID pointers read
    // below need that vector alive.
    token.Close();
    const CSid admins(SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    if (admins.Get() == nullptr) return 0;
    const TOKEN_GROUPS* pGroups = reinterpret_cast<const TOKEN_GROUPS*>(groups.data());
    for (DWORD i = 0; i < pGroups->GroupCount; ++i)
        if (EqualSid(pGroups->Groups[i].Sid, admins.Get())) return 1;
    return 0;
}
