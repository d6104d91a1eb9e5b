// disk_space_native.cpp - builds outside Windows know no volumes: every query fails, so the
// figures on the system's readings are zeros.
#include "probes/disk_space.h"

namespace {

bool NoClassicQuery(const char*, DWORD*, DWORD*, DWORD*, DWORD*) { return false; }

bool NoExtendedQuery() { return false; }

UINT UnknownDriveType(const char*) { return 0; }

bool FailExtendedQuery(const char*, std::uint64_t*, std::uint64_t*) { return false; }

bool NoFileSystemName(const char*, char*, DWORD) { return false; }

}  // namespace

DiskReadings SystemDiskReadings() {
    return DiskReadings{SystemOsReadings(),  &NoClassicQuery,    &NoExtendedQuery,
                        &UnknownDriveType, &FailExtendedQuery, &NoFileSystemName};
}
