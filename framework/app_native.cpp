// app_native.cpp - the application object and string resources for builds outside Windows:
// display texts come from the table generated from res/qlnram.rc, already in code page 932.
#include "framework/app.h"

#include "framework/native_string_table.h"
#include "framework/string.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const char* pszAppName) : m_pszAppName(pszAppName), m_hInstance(nullptr) { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_pApp; }

void* AfxGetResourceHandle() { return g_pApp != nullptr ? g_pApp->m_hInstance : nullptr; }

bool AfxLibraryAttach(void* hInstance) {
    if (g_pApp == nullptr) return true;
    g_pApp->m_hInstance = hInstance;
    return g_pApp->InitInstance();
}

void AfxLibraryDetach() {
    if (g_pApp != nullptr) g_pApp->ExitInstance();
}

// As the Windows loader does, an empty text counts as missing.
bool CString::LoadString(UINT nID) {
    for (int i = 0; i < kNativeStringCount; ++i) {
        if (g_nativeStrings[i].nId != nID) continue;
        if (g_nativeStrings[i].pszText[0] == '\0') return false;
        *this = g_nativeStrings[i].pszText;
        return true;
    }
    return false;
}
