// app_win32.cpp - the application object, the module's instance handle, string resources.
#include "framework/app.h"

#include "framework/string.h"
#include "framework/win32.h"

// The image base of the module this code is linked into: the DLL, or a test executable.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const char* pszAppName) : m_pszAppName(pszAppName), m_hInstance(&__ImageBase) { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_pApp; }

void* AfxGetResourceHandle() {
    return (g_pApp != nullptr && g_pApp->m_hInstance != nullptr) ? g_pApp->m_hInstance : &__ImageBase;
}

bool AfxLibraryAttach(void* hInstance) {
    if (g_pApp == nullptr) return true;
    g_pApp->m_hInstance = hInstance;
    return g_pApp->InitInstance();
}

void AfxLibraryDetach() {
    if (g_pApp != nullptr) g_pApp->ExitInstance();
}

// The string table is stored in UTF-16; the module's texts are code page 932 whatever the
// system's ANSI code page is.
bool CString::LoadString(UINT nID) {
    const wchar_t* pText = nullptr;
    const int nWide = LoadStringW(static_cast<HINSTANCE>(AfxGetResourceHandle()), nID,
                                  reinterpret_cast<LPWSTR>(&pText), 0);
    if (nWide <= 0 || pText == nullptr) return false;
    const int nBytes = WideCharToMultiByte(932, 0, pText, nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0) return false;
    CString text;
    char* p = text.GetBuffer(nBytes);
    WideCharToMultiByte(932, 0, pText, nWide, p, nBytes, nullptr, nullptr);
    text.ReleaseBuffer(nBytes);
    *this = static_cast<CString&&>(text);
    return true;
}
