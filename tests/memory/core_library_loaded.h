// core_library_loaded.h - keeps the stand-in core library loaded for the memory tests that
// run under Wine and read the module's debug log.
#pragma once

#include <gtest/gtest.h>

#include "framework/win32/library.h"
#include "tests/support/test_support.h"

// The stand-in core library stays loaded while this lives, so that the module's loads by
// bare name find it: each debug log line is then a call, not a failed search of the path.
class CoreLibraryLoaded {
public:
    CoreLibraryLoaded() { EXPECT_TRUE(m_core.Load(BuildPath("receivers/core/QLCMCORE.DLL").c_str())) << "the stand-in core library"; }

private:
    CLibrary m_core;
};
