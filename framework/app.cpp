// app.cpp - the application object: the one CWinApp of the image, its start and end.
#include "framework/app.h"

namespace {
// Keeps the module's application object and an optional resource override in two globals.
// Constructing a CWinApp registers it; AfxLibraryAttach then replaces its instance handle and runs
// InitInstance, and AfxLibraryDetach runs ExitInstance.
CWinApp* g_pApp = nullptr;
void* g_hResource = nullptr;
}

CWinApp::CWinApp(const char* pszAppName) : m_pszAppName(pszAppName), m_hInstance(ModuleImageBase()) { g_pApp = this; }

CWinApp::~CWinApp() {
    // An object constructed later may have taken the place, and its registration must outlive this
    // one.
    if (g_pApp == this) g_pApp = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_pApp; }

void* AfxGetResourceHandle() {
    if (g_hResource != nullptr) return g_hResource;
    return (g_pApp != nullptr && g_pApp->m_hInstance != nullptr) ? g_pApp->m_hInstance : ModuleImageBase();
}

void* AfxSetResourceHandle(void* hResource) {
    void* hPrevious = g_hResource;
    g_hResource = hResource;
    return hPrevious;
}

bool AfxLibraryAttach(void* hInstance) {
    // Without an application object there is nothing to start, and the attach counts as
    // successful.
    if (g_pApp == nullptr) return true;
    g_pApp->m_hInstance = hInstance;
    return g_pApp->InitInstance();
}

void AfxLibraryDetach() {
    if (g_pApp != nullptr) g_pApp->ExitInstance();
}
