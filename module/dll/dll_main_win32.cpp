// dll_main_win32.cpp - process attach and detach of QLNRAM.DLL.
#include "framework/app.h"
#include "framework/win32.h"

// Ties the library object's life to the process: a failed attach returns FALSE, so the load itself
// fails, and detach undoes the attach.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
    switch (dwReason) {
        case DLL_PROCESS_ATTACH:
            DisableThreadLibraryCalls(hInstance);
            return AfxLibraryAttach(hInstance) ? TRUE : FALSE;
        case DLL_PROCESS_DETACH:
            AfxLibraryDetach();
            break;
        default:
            break;
    }
    return TRUE;
}
