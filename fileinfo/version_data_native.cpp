// version_data_native.cpp - version calls for builds outside Windows: no file has version data.
#include "fileinfo/version_data.h"

namespace {

DWORD NoSize(const char*) { return 0; }
int NoData(const char*, DWORD, void*) { return 0; }
int NoValue(const void*, const char*, const void**, UINT*) { return 0; }

}  // namespace

VersionReadings SystemVersionReadings() { return VersionReadings{&NoSize, &NoData, &NoValue}; }
