// debug_log_test.cpp - with neither host library to be found, lines and values are dropped.
// (The cases with a host library run inside a host executable: tests/hostproc.)
#include <gtest/gtest.h>

#include "framework/win32.h"
#include "module/debug_log.h"
#include "tests/support/test_support.h"

TEST(DebugLogWithoutHost, DroppedSilently) {
    SetDllDirectoryA(BuildPath("logcases/none").c_str());
    LogCapture log;
    EXPECT_EQ(WriteDebugLog("line"), 0);
    EXPECT_EQ(WriteMessageLog(7), 0);
    SetDllDirectoryA(nullptr);
    EXPECT_TRUE(log.Lines().empty());
}
