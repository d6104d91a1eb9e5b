// counted_calls.h - the benchmark's switches: the calls a request must make (clearing-trace
// pieces, debug log lines, sister-module reads) counted instead of made, for one scope.
#pragma once

#include "framework/debug_output.h"
#include "memory/memory_info.h"
#include "module/debug_log.h"

struct CallCounts {
    long nPieces;
    long nLines;
    long nSisterReads;
};

// What was counted instead of made since the last reset.
CallCounts CountedCalls();
void ResetCountedCalls();

// The clearing trace counted instead of written; log lines and sister reads are made.
class TraceCounted {
public:
    TraceCounted();
    ~TraceCounted();
    TraceCounted(const TraceCounted&) = delete;
    TraceCounted& operator=(const TraceCounted&) = delete;

private:
    PFN_DEBUGOUTPUTWRITER m_pfnTrace;
};

// All three counted instead of made: the trace and log writers are switched while this lives;
// the sister-module reads are counted on the readings that requests are given.
class MandatedCallsCounted {
public:
    MandatedCallsCounted();
    ~MandatedCallsCounted();
    MandatedCallsCounted(const MandatedCallsCounted&) = delete;
    MandatedCallsCounted& operator=(const MandatedCallsCounted&) = delete;
    const MemoryInfoReadings& Readings() const { return m_readings; }

private:
    TraceCounted m_trace;
    PFN_DEBUGLOGWRITER m_pfnLog;
    MemoryInfoReadings m_readings;
};
