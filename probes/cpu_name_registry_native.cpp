// cpu_name_registry_native.cpp - builds outside Windows have no registry: no processor name
// string and no override values.
#include "probes/cpu_name.h"

namespace {

bool NoProcessorName(CString*) { return false; }

bool NoOverride(const char*, CString*) { return false; }

}  // namespace

CpuNameRegistry SystemCpuNameRegistry() { return CpuNameRegistry{&NoProcessorName, &NoOverride}; }
