// debug_output.h - the system debugger output stream (OutputDebugString).
#pragma once

void AfxOutputDebugString(const char* pszText);

// Where the pieces go instead of the debugger output, for the benchmark that times the
// module's own work apart from the calls it must make (null: the debugger output again).
// Returns the writer it replaces (null for the debugger output).
typedef void (*PFN_DEBUGOUTPUTWRITER)(const char* pszText);
PFN_DEBUGOUTPUTWRITER SetDebugOutputWriter(PFN_DEBUGOUTPUTWRITER pfnWriter);

// The system's own debugger output (OutputDebugStringA; standard error outside Windows).
void WriteSystemDebugOutput(const char* pszText);
