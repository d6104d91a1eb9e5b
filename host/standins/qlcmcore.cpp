// qlcmcore.cpp - stand-in for the host's core library QLCMCORE.DLL: its debug log export.
#include "host/standins/log_receiver.h"

extern "C" __declspec(dllexport) int __cdecl QLCMOutputLogDebug(const char* pszLine) {
    RecordLogLine("QLCMCORE", pszLine);
    return 1;
}
