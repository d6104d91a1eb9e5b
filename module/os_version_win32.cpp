// os_version_win32.cpp - the system's readings behind the operating-system checks, and the
// administrator test.
#include <cstring>
#include <vector>

#include "framework/win32/registry_key.h"
#include "module/os_version.h"

namespace {

static_assert(sizeof(OSVERSIONINFOA) == 148, "basic version record");
static_assert(sizeof(OSVERSIONINFOEXA) == 156, "extended version record");

int QuerySystemVersion(OsRecordKind kind, OsVersionRecord* pRecord) {
    OSVERSIONINFOEXA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = kind == kExtendedVersionRecord ? sizeof(OSVERSIONINFOEXA) : sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return 0;
    pRecord->dwMajorVersion = info.dwMajorVersion;
    pRecord->dwMinorVersion = info.dwMinorVersion;
    pRecord->dwBuildNumber = info.dwBuildNumber;
    pRecord->dwPlatformId = info.dwPlatformId;
    std::memcpy(pRecord->szCSDVersion, info.szCSDVersion, sizeof pRecord->szCSDVersion);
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

class TokenHandle {
public:
    TokenHandle() : m_hToken(nullptr) {}
    ~TokenHandle() { Close(); }
    TokenHandle(const TokenHandle&) = delete;
    TokenHandle& operator=(const TokenHandle&) = delete;
    HANDLE* Receive() { return &m_hToken; }
    HANDLE Get() const { return m_hToken; }
    void Close() {
        if (m_hToken != nullptr) CloseHandle(m_hToken);
        m_hToken = nullptr;
    }

private:
    HANDLE m_hToken;
};

class AdministratorsSid {
public:
    AdministratorsSid() : m_pSid(nullptr) {
        SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
        if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                      0, 0, &m_pSid))
            m_pSid = nullptr;
    }
    ~AdministratorsSid() {
        if (m_pSid != nullptr) FreeSid(m_pSid);
    }
    AdministratorsSid(const AdministratorsSid&) = delete;
    AdministratorsSid& operator=(const AdministratorsSid&) = delete;
    PSID Get() const { return m_pSid; }

private:
    PSID m_pSid;
};

const DWORD kTokenRead = 0x20008;
const DWORD kFirstGroupBufferSize = 16;

}  // namespace

OsReadings SystemOsReadings() { return OsReadings{&QuerySystemVersion, &ReadSystemProductOption}; }

int IsUserAdminWith(const OsReadings& readings) {
    if (!IsNtFamilyWith(readings)) return 0;
    TokenHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), kTokenRead, token.Receive())) return 0;
    std::vector<BYTE> groups(kFirstGroupBufferSize);
    DWORD dwNeeded = 0;
    BOOL bRead = GetTokenInformation(token.Get(), TokenGroups, groups.data(), static_cast<DWORD>(groups.size()), &dwNeeded);
    if (!bRead && dwNeeded > groups.size()) {
        groups.assign(dwNeeded, 0);
        bRead = GetTokenInformation(token.Get(), TokenGroups, groups.data(), static_cast<DWORD>(groups.size()), &dwNeeded);
    }
    token.Close();
    if (!bRead) return 0;
    AdministratorsSid admins;
    if (admins.Get() == nullptr) return 0;
    const TOKEN_GROUPS* pGroups = reinterpret_cast<const TOKEN_GROUPS*>(groups.data());
    for (DWORD i = 0; i < pGroups->GroupCount; ++i)
        if (EqualSid(pGroups->Groups[i].Sid, admins.Get())) return 1;
    return 0;
}
