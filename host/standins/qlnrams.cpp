// qlnrams.cpp - stand-in for the sister module QLNRAMS.dll: the 64-bit memory figures of
// GlobalMemoryStatusEx in the 56-byte record GetPhysicalMemInfo fills.
#include <cstdint>

#include "framework/win32.h"

namespace {

void PutFigure(BYTE* pRecord, int nIndex, DWORDLONG nValue) {
    for (int i = 0; i < 8; ++i) pRecord[8 * nIndex + i] = static_cast<BYTE>(nValue >> (8 * i));
}

}  // namespace

extern "C" __declspec(dllexport) int __cdecl GetPhysicalMemInfo(void* pRecord) {
    if (pRecord == nullptr) return 0;
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    BYTE* pBytes = static_cast<BYTE*>(pRecord);
    PutFigure(pBytes, 0, status.ullTotalPhys);
    PutFigure(pBytes, 1, status.ullAvailPhys);
    PutFigure(pBytes, 2, status.ullTotalPageFile);
    PutFigure(pBytes, 3, status.ullAvailPageFile);
    PutFigure(pBytes, 4, status.ullTotalVirtual);
    PutFigure(pBytes, 5, status.ullAvailVirtual);
    PutFigure(pBytes, 6, status.ullAvailExtendedVirtual);
    return 1;
}
