// session.h - remote and Terminal Server sessions, and the Windows folder.
#pragma once

#include "framework/types.h"
#include "module/os_version.h"

// The raw readings the session checks decide on. Tests present what no machine here is (a
// Windows NT 4.0 Terminal Server); the checks without readings pass the system's.
struct SessionReadings {
    // The version records, and the ProductOptions value "ProductSuite".
    OsReadings os;
};

SessionReadings SystemSessionReadings();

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

// IsTerminalServerNT4 and GetWindowsDir on the given readings.
int IsTerminalServerNT4With(const SessionReadings& readings);
UINT GetWindowsDirWith(const SessionReadings& readings, char* pszBuffer, UINT nSize);

// The decisions, on their raw inputs.
// Client name against computer name (either may be null: not set, which answers 0).
int IsRemoteClientName(const char* pszClientName, const char* pszComputerName);
// The first string of a ProductSuite value of nSize bytes is exactly "Terminal Server".
int IsTerminalServerSuite(const char* pchSuite, DWORD nSize);
