// session_native.cpp - session readings for builds outside Windows: those of a system that
// refuses every version query.
#include "fileinfo/session.h"

SessionReadings SystemSessionReadings() { return SessionReadings{SystemOsReadings()}; }
