// session.h - remote and Terminal Server sessions, and the Windows folder.
#pragma once

#include "framework/types.h"

// The raw readings the session checks decide on: the system's by default. Tests present
// what Wine cannot be (a Windows NT 4.0 Terminal Server).
struct SessionReadings {
    // ProductOptions "ProductSuite" into pBuffer (nSize bytes); 0 when key or value is missing.
    int (*pfnReadProductSuite)(char* pBuffer, DWORD nSize);
};

SessionReadings SystemSessionReadings();
// Installs readings and returns the ones they replace; a null member takes the system's.
SessionReadings SetSessionReadings(const SessionReadings& readings);

// 1 when CLIENTNAME and COMPUTERNAME are both set and differ, trailing white space and
// letter case aside (double-byte aware); else 0.
int IsRemoteClient();
// The system metric SM_REMOTESESSION.
int IsRemoteSession();
// 1 on an NT 4 server whose ProductSuite begins with the string "Terminal Server".
int IsTerminalServerNT4();
// The Windows folder into the buffer (from %windir% on an NT 4 Terminal Server); the
// length placed there, 0 when it does not fit.
UINT GetWindowsDir(char* pszBuffer, UINT nSize);

// The ProductSuite reading in place (presented or the system's).
int ReadProductSuite(char* pBuffer, DWORD nSize);

// The decisions, on their raw inputs.
// Client name against computer name (either may be null: not set, which answers 0).
int IsRemoteClientName(const char* pszClientName, const char* pszComputerName);
// The first string of a ProductSuite value of nSize bytes is exactly "Terminal Server".
int IsTerminalServerSuite(const char* pchSuite, DWORD nSize);
