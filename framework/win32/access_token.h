// access_token.h - CAccessToken: the process's access token, and CSid: a security identifier,
// each freeing itself.
#pragma once

#include <vector>

#include "framework/win32.h"

class CAccessToken {
public:
    CAccessToken() = default;
    ~CAccessToken() { Close(); }
    CAccessToken(const CAccessToken&) = delete;
    CAccessToken& operator=(const CAccessToken&) = delete;

    // OpenProcessToken of the current process with the given access; false when refused.
    bool OpenForProcess(DWORD dwAccess);
    void Close();

    // GetTokenInformation of the class into *pBuffer: asked first with nFirstSize bytes, then
    // once more with what the system named as needed. False when neither read succeeds.
    bool ReadInformation(TOKEN_INFORMATION_CLASS infoClass, DWORD nFirstSize, std::vector<BYTE>* pBuffer) const;

private:
    HANDLE m_hToken = nullptr;
};

class CSid {
public:
    // AllocateAndInitializeSid under the NT authority with two sub-authorities (the built-in
    // Administrators group is SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS); Get()
    // is null when the system refuses.
    CSid(DWORD dwSubAuthority0, DWORD dwSubAuthority1);
    ~CSid();
    CSid(const CSid&) = delete;
    CSid& operator=(const CSid&) = delete;

    PSID Get() const { return m_pSid; }

private:
    PSID m_pSid = nullptr;
};
