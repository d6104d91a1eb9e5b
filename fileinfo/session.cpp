// session.cpp - the session decisions on their raw readings.
#include "fileinfo/session.h"

#include <cstring>

#include "framework/no_throw.h"
#include "framework/string.h"

namespace {

SessionReadings g_readings = SystemSessionReadings();

}  // namespace

SessionReadings SetSessionReadings(const SessionReadings& readings) {
    const SessionReadings previous = g_readings;
    const SessionReadings system = SystemSessionReadings();
    g_readings.pfnReadProductSuite =
        readings.pfnReadProductSuite != nullptr ? readings.pfnReadProductSuite : system.pfnReadProductSuite;
    return previous;
}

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

int ReadProductSuite(char* pBuffer, DWORD nSize) { return g_readings.pfnReadProductSuite(pBuffer, nSize); }
