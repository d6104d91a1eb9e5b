// debug_output.cpp - the debugger output stream, or the writer that replaces it.
#include "framework/debug_output.h"

namespace {
PFN_DEBUGOUTPUTWRITER g_pfnWriter = nullptr;
}

void AfxOutputDebugString(const char* pszText) {
    if (pszText == nullptr) pszText = "";
    if (g_pfnWriter != nullptr) {
        g_pfnWriter(pszText);
        return;
    }
    WriteSystemDebugOutput(pszText);
}

PFN_DEBUGOUTPUTWRITER SetDebugOutputWriter(PFN_DEBUGOUTPUTWRITER pfnWriter) {
    const PFN_DEBUGOUTPUTWRITER pfnPrevious = g_pfnWriter;
    g_pfnWriter = pfnWriter;
    return pfnPrevious;
}
