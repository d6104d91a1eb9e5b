// install_path_native.cpp - outside Windows there is no registry, so no install folder.
#include "module/install_path.h"

CString GetInstallPath() { return CString(); }
