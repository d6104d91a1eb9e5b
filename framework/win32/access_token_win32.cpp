// access_token_win32.cpp - CAccessToken and CSid over the advapi32 security calls.
#include "framework/win32/access_token.h"

// Holds a process token and a SID, with null meaning that nothing is held. A token must be opened
// before it can be queried, and opening again closes the earlier one first. A refused call leaves
// null behind, which the destructors skip.
bool CAccessToken::OpenForProcess(DWORD dwAccess) {
    Close();
    HANDLE hToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), dwAccess, &hToken)) return false;
    m_hToken = hToken;
    return true;
}

void CAccessToken::Close() {
    if (m_hToken != nullptr) CloseHandle(m_hToken);
    m_hToken = nullptr;
}

bool CAccessToken::ReadInformation(TOKEN_INFORMATION_CLASS infoClass, DWORD nFirstSize,
                                   std::vector<BYTE>* pBuffer) const {
    if (m_hToken == nullptr) return false;
    auto read = [&](DWORD nSize, DWORD* pdwNeeded) {
        pBuffer->assign(nSize, 0);
        return GetTokenInformation(m_hToken, infoClass, pBuffer->data(), nSize, pdwNeeded) != FALSE;
    };
    DWORD dwNeeded = 0;
    if (read(nFirstSize, &dwNeeded)) return true;
    // Retries only for a larger size: with 64 bytes tried and 100 needed, the buffer is refilled
    // at 100.
    return dwNeeded > nFirstSize && read(dwNeeded, &dwNeeded);
}

CSid::CSid(DWORD dwSubAuthority0, DWORD dwSubAuthority1) {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, dwSubAuthority0, dwSubAuthority1, 0, 0, 0, 0, 0, 0, &m_pSid))
        m_pSid = nullptr;
}

CSid::~CSid() {
    if (m_pSid != nullptr) FreeSid(m_pSid);
}
