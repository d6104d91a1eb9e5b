// app.h - CWinApp: the application object of a library module.
//
// What the module needs of it is its own instance handle, so that display texts come from
// the module's string table and not from the host's.
#pragma once

#include "framework/object.h"

class CWinApp : public CObject {
    DECLARE_DESTRUCTION(CWinApp)

public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp();

    virtual bool InitInstance();
    virtual int ExitInstance();

    const char* m_pszAppName;
    void* m_hInstance;  // the HINSTANCE of the module that holds this object
};

CWinApp* AfxGetApp();
// The module whose resources the framework's string loads read: the one set with
// AfxSetResourceHandle, else the application object's, else this image.
void* AfxGetResourceHandle();
// Makes the string loads read another module's resources (null: back to the default), as a
// program does that runs library routines whose texts live in a DLL it has loaded. Returns
// the handle it replaces.
void* AfxSetResourceHandle(void* hResource);
// Called from the module's DllMain on process attach and detach.
bool AfxLibraryAttach(void* hInstance);
void AfxLibraryDetach();

// The image this code is linked into (the DLL, or a test or host executable); null outside
// Windows. Defined beside the platform code.
void* ModuleImageBase();
