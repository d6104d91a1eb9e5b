// debug_output_win32.cpp - writes to the debugger output, whether or not anyone listens.
#include "framework/debug_output.h"
#include "framework/win32.h"

namespace {
PFN_DEBUGOUTPUTWRITER g_pfnWriter = nullptr;
}

void AfxOutputDebugString(const char* pszText) {
    if (pszText == nullptr) pszText = "";
    if (g_pfnWriter != nullptr) {
        g_pfnWriter(pszText);
        return;
    }
    OutputDebugStringA(pszText);
}

PFN_DEBUGOUTPUTWRITER SetDebugOutputWriter(PFN_DEBUGOUTPUTWRITER pfnWriter) {
    const PFN_DEBUGOUTPUTWRITER pfnPrevious = g_pfnWriter;
    g_pfnWriter = pfnWriter;
    return pfnPrevious;
}
