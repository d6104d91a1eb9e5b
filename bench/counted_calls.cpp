// counted_calls.cpp - the writers and reader that count in place of the real calls.
#include "bench/counted_calls.h"

namespace {
CallCounts g_counts = {0, 0, 0};

void CountPiece(const char*) { ++g_counts.nPieces; }
int CountLine(const char*) {
    ++g_counts.nLines;
    return 1;
}
int CountSisterRead(BYTE*) {
    ++g_counts.nSisterReads;
    return 0;  // as the absent module answers
}
}  // namespace

CallCounts CountedCalls() { return g_counts; }
void ResetCountedCalls() { g_counts = CallCounts{0, 0, 0}; }

TraceCounted::TraceCounted() : m_pfnTrace(SetDebugOutputWriter(&CountPiece)) {}
TraceCounted::~TraceCounted() { SetDebugOutputWriter(m_pfnTrace); }

MandatedCallsCounted::MandatedCallsCounted()
    : m_pfnLog(SetDebugLogWriter(&CountLine)), m_readings(SystemMemoryInfoReadings()) {
    m_readings.pfnReadSister = &CountSisterRead;
}
MandatedCallsCounted::~MandatedCallsCounted() { SetDebugLogWriter(m_pfnLog); }
