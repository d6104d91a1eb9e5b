// cpuid_dump.h - reading a text dump of CPUID registers into the record of raw readings.
//
// Two layouts are read, line by line:
//   CPUID 00000001: 00000673-00000002-00000000-0387FBFF   (blanks or tabs may stand for ":" and "-")
//      0x00000001 0x00: eax=0x00000673 ebx=0x00000002 ecx=0x00000000 edx=0x0387fbff   (cpuid -r)
// After the last register a line may carry a comment: blanks, then any text, such as
// "[AuthenticAMD]". A register that runs on into letters or more digits is no reading.
// Only the first logical processor counts: the readings end at a second leaf 0 or at the
// header of the next processor. The first reading of a leaf counts; leaves a dump lacks read
// as zeros. Other lines are not readings. Any bytes are accepted; nothing is read past nLength.
#pragma once

#include <cstddef>

#include "probes/cpu_readings.h"

// Fills *pReadings (both EFLAGS toggles set when there are readings) and returns the number
// of readings of the first processor, of any leaf; 0 when the bytes hold none.
int ParseCpuidDump(const char* pBytes, std::size_t nLength, CpuReadings* pReadings);
