// module_state.cpp - the module-wide state and the application object.
#include "module/dll/module_state.h"

#include <cstring>

CInfoItem* g_pRootItem = nullptr;

namespace {
// The text GetExtDLLVersion hands out, at the same address on every call.
char g_szDllVersion[256];
}  // namespace

CModuleApp theApp;

CModuleApp::~CModuleApp() = default;

void FreeRootItem() {
    CInfoItem* pRoot = g_pRootItem;
    g_pRootItem = nullptr;
    if (pRoot == nullptr) return;
    pRoot->Clear();
    delete pRoot;
}

CInfoItem* HoldNewRootItem() {
    FreeRootItem();
    g_pRootItem = new CInfoItem;
    return g_pRootItem;
}

const char* HoldVersionText(const char* pszVersion) {
    std::strncpy(g_szDllVersion, pszVersion, 254);
    g_szDllVersion[254] = '\0';
    return g_szDllVersion;
}
