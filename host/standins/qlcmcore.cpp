// qlcmcore.cpp - stand-in for the host's core library QLCMCORE.DLL: its debug log export,
// which records the line and passes it on to the host program's own log.
#include "host/standins/host_log.h"
#include "host/standins/log_receiver.h"

extern "C" __declspec(dllexport) int __cdecl QLCMOutputLogDebug(const char* pszLine) {
    RecordLogLine("QLCMCORE", pszLine);
    PassToHostLog(pszLine);
    return 1;
}
