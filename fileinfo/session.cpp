// session.cpp - the session decisions on their raw readings.
#include "fileinfo/session.h"

#include <cstring>

#include "framework/no_throw.h"
#include "framework/string.h"

namespace {

const DWORD kSuiteBufferSize = 512;

}  // namespace

int IsRemoteClientName(const char* pszClientName, const char* pszComputerName) {
    return NoThrow<int>(0, [&]() -> int {
        if (pszClientName == nullptr || pszComputerName == nullptr) return 0;
        CString strClient(pszClientName);
        CString strComputer(pszComputerName);
        strClient.TrimRight();
        strComputer.TrimRight();
        strClient.MakeUpper();
        strComputer.MakeUpper();
        return strClient.Compare(strComputer) != 0 ? 1 : 0;
    });
}

int IsTerminalServerSuite(const char* pchSuite, DWORD nSize) {
    static const char kSuite[] = "Terminal Server";
    if (pchSuite == nullptr) return 0;
    // The first string ends at its zero or at the end of the value, whichever comes first.
    const std::size_t nFirst = strnlen(pchSuite, nSize);
    return nFirst == sizeof kSuite - 1 && std::memcmp(pchSuite, kSuite, nFirst) == 0 ? 1 : 0;
}

int IsTerminalServerNT4With(const SessionReadings& readings) {
    if (!IsNtMajorWith(readings.os, 4) || !IsNtServerWith(readings.os)) return 0;
    // One spare zero past the 512 read, so that a value without its terminator still ends.
    char szSuite[kSuiteBufferSize + 1];
    std::memset(szSuite, 0, sizeof szSuite);
    if (!readings.os.pfnReadProductOption("ProductSuite", szSuite, kSuiteBufferSize)) return 0;
    return IsTerminalServerSuite(szSuite, kSuiteBufferSize);
}

int IsTerminalServerNT4() { return IsTerminalServerNT4With(SystemSessionReadings()); }
