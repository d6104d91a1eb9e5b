// qlcmcore_noexport.cpp - a QLCMCORE.DLL that lacks "QLCMOutputLogDebug", for the case where
// the core library loads but cannot take the line.
extern "C" __declspec(dllexport) int __cdecl QLCMVersion() { return 1; }
