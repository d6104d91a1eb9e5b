// cpu_name.h - naming the processor for display: maker, model name and detail text from the
// CPUID readings, the vendor tables, the brand index and brand string, and the registry.
#pragma once

#include "framework/string.h"
#include "framework/types.h"
#include "probes/cpu_readings.h"

// Each of GetCpuName's three buffers holds at least this many bytes; longer texts are cut
// at kCpuNameBufferSize - 1 bytes on a whole character.
enum { kCpuNameBufferSize = 256 };
// Override values are read into a buffer of this size.
enum { kCpuOverrideSize = 512 };

// The registry sources of the naming. Tests and the host present their own.
struct CpuNameRegistry {
    // HKLM "HARDWARE\DESCRIPTION\System\CentralProcessor\0" "ProcessorNameString", when it
    // is REG_SZ: its text up to the first NUL.
    bool (*pfnReadProcessorName)(CString* pText);
    // HKLM "SOFTWARE\Orvanta\QLWDATA" value pszName of any type, read into kCpuOverrideSize
    // bytes: its bytes up to the first NUL (or all of them). False when missing or unreadable.
    bool (*pfnReadOverride)(const char* pszName, CString* pText);
};

CpuNameRegistry SystemCpuNameRegistry();

// " No L2 Cache", " 128KB L2 Cache", ... for descriptors 0x40-0x45 and 0x80-0x85, else "".
CString GetL2CacheText(BYTE nDescriptor);

struct CpuNameTexts {
    CString strMaker;
    CString strName;
    CString strDetail;
};

// The naming decision on a record of readings and a registry.
CpuNameTexts NameCpu(const CpuReadings& readings, const CpuNameRegistry& registry);

// This processor's texts, into three buffers of at least kCpuNameBufferSize bytes; always 1.
int GetCpuName(char* pszMaker, char* pszName, char* pszDetail);
