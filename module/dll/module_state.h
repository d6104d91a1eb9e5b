// module_state.h - the module's state, kept and changed here only: the held tree, the version
// text and the application object. (The six entry points are kept by entry_points.cpp,
// below this layer, where the builders read them; only SetCTEntryPoint changes them.)
#pragma once

#include "framework/app.h"
#include "items/info_item.h"

// Root of the tree the module currently holds; null when it holds none. Read it freely; it
// changes only through the functions below.
extern CInfoItem* g_pRootItem;

// Clears and deletes the held tree, if any, and leaves g_pRootItem null.
void FreeRootItem();
// Frees the held tree, then holds a new empty root and returns it. When the new root cannot
// be made the module holds none and the allocation failure goes on to the caller.
CInfoItem* HoldNewRootItem();

// Keeps the version text at the one address GetExtDLLVersion hands out, and returns it.
const char* HoldVersionText(const char* pszVersion);

class CModuleApp final : public CWinApp {
    DECLARE_DESTRUCTION(CModuleApp)

public:
    CModuleApp() : CWinApp(nullptr) {}
    ~CModuleApp();
};

extern CModuleApp theApp;
