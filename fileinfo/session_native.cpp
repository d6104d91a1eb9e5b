// session_native.cpp - session readings for builds outside Windows: no ProductSuite value.
#include "fileinfo/session.h"

namespace {

int NoProductSuite(char*, DWORD) { return 0; }

}  // namespace

SessionReadings SystemSessionReadings() { return SessionReadings{&NoProductSuite}; }
