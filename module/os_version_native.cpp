// os_version_native.cpp - outside Windows the system refuses every version query, so every
// check on the system's readings answers 0.
#include "module/os_version.h"

namespace {

int RefuseVersion(OsRecordKind, OsVersionRecord*) { return 0; }

int RefuseProductOption(const char*, char*, DWORD) { return 0; }

}  // namespace

OsReadings SystemOsReadings() { return OsReadings{&RefuseVersion, &RefuseProductOption}; }

int IsUserAdminWith(const OsReadings&) { return 0; }
