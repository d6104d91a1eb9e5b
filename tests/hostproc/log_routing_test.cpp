// log_routing_test.cpp - where a debug log line goes, for each arrangement of host libraries.
// This test program is itself QLNCHECK.EXE with the host's log exports, as the module finds
// the host when it runs inside it; the case without any host library runs in module_tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32.h"
#include "module/debug_log.h"
#include "tests/support/test_support.h"

namespace {
typedef std::vector<std::string> Lines;
}

TEST(DebugLogRouting, EachArrangementOfHostLibraries) {
    struct Case {
        const char* pszFolder;  // under logcases/: what the module can find
        Lines expected;
        bool bDelivered;        // a library was loaded and released
    } cases[] = {
        {"core", {"QLCMCORE: line"}, true},     // core library and host executable: core only
        {"noexport", {}, true},                 // core without its export: dropped, exe not tried
        {"none", {"QLNCHECK: line"}, true},     // no core library: the host executable
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SetDllDirectoryA(BuildPath(std::string("logcases/") + cases[i].pszFolder).c_str());
        LogCapture log;
        const int nResult = WriteDebugLog("line");
        EXPECT_EQ(log.Lines(), cases[i].expected) << "case " << cases[i].pszFolder;
        EXPECT_EQ(nResult != 0, cases[i].bDelivered) << "case " << cases[i].pszFolder;
        EXPECT_EQ(GetModuleHandleA("QLCMCORE.DLL"), nullptr) << "case " << cases[i].pszFolder << ": library released";
    }
    SetDllDirectoryA(nullptr);
}

TEST(DebugLogRouting, NothingIsCachedBetweenLines) {
    LogCapture log;
    SetDllDirectoryA(BuildPath("logcases/none").c_str());
    WriteDebugLog("first");
    SetDllDirectoryA(BuildPath("logcases/core").c_str());
    WriteDebugLog("second");
    SetDllDirectoryA(nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"QLNCHECK: first", "QLCMCORE: second"}));
}

TEST(MessageLog, GoesToTheHostExecutableEvenBesideACoreLibrary) {
    LogCapture log;
    SetDllDirectoryA(BuildPath("logcases/core").c_str());
    EXPECT_NE(WriteMessageLog(7), 0);
    SetDllDirectoryA(BuildPath("logcases/none").c_str());
    EXPECT_NE(WriteMessageLog(-1), 0);
    SetDllDirectoryA(nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"QLNCHECK: MessageLog 7", "QLNCHECK: MessageLog -1"}));
}
