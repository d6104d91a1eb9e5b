// module_state.h - state shared by the exports: the held tree and the version text.
#pragma once

#include "framework/app.h"
#include "items/info_item.h"

// Root of the tree the module currently holds; null when it holds none.
extern CInfoItem* g_pRootItem;
// The text GetExtDLLVersion hands out, at the same address on every call.
extern char g_szDllVersion[256];

// Clears and deletes the held tree, if any, and leaves g_pRootItem null.
void FreeRootItem();

class CModuleApp final : public CWinApp {
    DECLARE_DESTRUCTION(CModuleApp)

public:
    CModuleApp() : CWinApp(nullptr) {}
    ~CModuleApp();
};

extern CModuleApp theApp;
