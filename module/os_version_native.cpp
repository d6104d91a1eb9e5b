// os_version_native.cpp - outside Windows the system refuses every version query, so every
// check answers 0 unless a test installs readings of its own.
#include "module/os_version.h"

namespace {

int RefuseVersion(OsRecordKind, OsVersionRecord*) { return 0; }

int RefuseProductType(char*, DWORD) { return 0; }

}  // namespace

OsReadings SystemOsReadings() { return OsReadings{&RefuseVersion, &RefuseProductType}; }

int IsUserAdmin() { return 0; }
