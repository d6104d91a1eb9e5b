// install_path.h - the host product's install folder, as the registry records it.
#pragma once

#include "framework/string.h"

// HKEY_LOCAL_MACHINE\SOFTWARE\Orvanta\Quillon, value "InstallPath"; empty when absent.
CString GetInstallPath();
