// probes_view.h - the host's view of the hardware probes: processor, clock, machine model and
// the figures of one volume, as text or JSON.
#pragma once

#include <string>

#include "probes/cpu_readings.h"

struct ProbeFigures {
    // The processor.
    std::string maker, name, detail, vendor;  // code page 932 bytes
    int nFamily = 0, nModel = 0, nStepping = 0, nType = 0, nBrandIndex = 0, nL2Descriptor = 0;
    // The clock; measured only for this processor.
    bool bClock = false;
    int nRawMhz = 0, nMhz = 0;
    // The machine model.
    int nModelResult = 0;
    std::string code, modelName, catalogue, extra;
    // The volume.
    std::string diskRoot;
    int nDiskResult = 0;
    double dTotalMb = 0, dFreeMb = 0;
    int nClusterBytes = 0;
};

// Reads the CPUID dump at path (either layout, first processor). False, with one line in
// *pError, for a file that cannot be read, is larger than 64 MiB or holds no readings.
bool ReadCpuidDumpFile(const std::string& path, CpuReadings* pReadings, std::string* pError);

// The probes of this machine; the processor of pDump instead of this one when given (and then
// no clock). The disk root gets a final backslash when it lacks one.
ProbeFigures CollectProbes(const CpuReadings* pDump, const std::string& diskRoot);

// "section" then "  label: value" lines; UTF-8, or the module's code page 932 bytes.
std::string ProbesText(const ProbeFigures& figures, bool bUtf8);
// The head (json_text.h), then "cpu": {...}, "clock": {...} or null, "model": {...},
// "disk": {...}; texts as UTF-8, figures in the C locale.
std::string ProbesJson(const ProbeFigures& figures);
