// module_state.cpp - the module-wide state and the application object.
#include "module/module_state.h"

CInfoItem* g_pRootItem = nullptr;
char g_szDllVersion[256];

CModuleApp theApp;

CModuleApp::~CModuleApp() = default;

void FreeRootItem() {
    CInfoItem* pRoot = g_pRootItem;
    g_pRootItem = nullptr;
    if (pRoot == nullptr) return;
    pRoot->Clear();
    delete pRoot;
}
