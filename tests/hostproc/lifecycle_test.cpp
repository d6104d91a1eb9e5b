// lifecycle_test.cpp - the five exports of the built QLNRAM.DLL, called as a host calls them,
// from a process that is the host executable and so receives the module's log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32/library.h"
#include "items/info_item.h"
#include "module/host_sdk.h"
#include "tests/support/test_support.h"

namespace {

// Every test loads the DLL in SetUp and frees it in TearDown, so a tree held by the module does
// not pass to the next test as long as nothing else keeps the DLL loaded.
class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override {
        // No core library can be found: the log lines come to this executable.
        SetDllDirectoryA(BuildPath("logcases/none").c_str());
        ASSERT_TRUE(m_module.Load(BuildPath("host/QLNRAM.DLL").c_str())) << "error " << GetLastError();
        m_pfnVersion = m_module.Export<PFN_GETEXTDLLVERSION>("GetExtDLLVersion");
        m_pfnGetMemoryInfo = m_module.Export<PFN_GETMEMORYINFO>("GetMemoryInfo");
        m_pfnSetEntryPoints = m_module.Export<PFN_SETCTENTRYPOINT>("SetCTEntryPoint");
        m_pfnStart = m_module.Export<PFN_STARTDLL>("StartDLL");
        m_pfnStop = m_module.Export<PFN_STOPDLL>("StopDLL");
        // A fatal failure in SetUp keeps the test body from running, so the tests call through
        // these pointers without checking them again. TearDown still runs.
        ASSERT_TRUE(m_pfnVersion && m_pfnGetMemoryInfo && m_pfnSetEntryPoints && m_pfnStart && m_pfnStop);
    }
    // Freeing the module leaves the export pointers, the version text and any tree pointer
    // dangling, so no test may keep them beyond this point. The null directory then restores the
    // default DLL search order for the process.
    void TearDown() override {
        m_module.Free();
        SetDllDirectoryA(nullptr);
    }

    CLibrary m_module;
    PFN_GETEXTDLLVERSION m_pfnVersion = nullptr;
    PFN_GETMEMORYINFO m_pfnGetMemoryInfo = nullptr;
    PFN_SETCTENTRYPOINT m_pfnSetEntryPoints = nullptr;
    PFN_STARTDLL m_pfnStart = nullptr;
    PFN_STOPDLL m_pfnStop = nullptr;
};

typedef std::vector<std::string> Lines;

}  // namespace

TEST_F(LoadedModule, VersionTextAtTheSameAddressOnEveryCall) {
    const char* pFirst = m_pfnVersion();
    EXPECT_STREQ(pFirst, "3.0.0.29");
    EXPECT_EQ(m_pfnVersion(), pFirst);
}

TEST_F(LoadedModule, StartStopStopLogsInOrder) {
    LogCapture log;
    m_pfnStart();
    m_pfnStop();
    m_pfnStop();
    // StartDLL leaves a tree behind, which the first stop clears after logging its own line. The
    // second stop finds nothing held and logs no clearing.
    EXPECT_EQ(log.Lines(), (Lines{"QLNCHECK: QLNRAM.DLL Start DLL", "QLNCHECK: QLNRAM.DLL Stop DLL",
                                  "QLNCHECK: QLNRAM.DLL Clear All Memory", "QLNCHECK: QLNRAM.DLL Stop DLL"}));
}

TEST_F(LoadedModule, StopWithoutStartLogsOnlyStop) {
    LogCapture log;
    m_pfnStop();
    // Texts gives the lines without the receiver's "QLNCHECK: " prefix that Lines includes.
    EXPECT_EQ(log.Texts(), (Lines{"QLNRAM.DLL Stop DLL"}));
}

TEST_F(LoadedModule, NullServicesStillGiveATree) {
    EXPECT_EQ(m_pfnSetEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    m_pfnStart();
    // The tree stays the module's property: the host only reads it, and must be done with it
    // before StopDLL clears it.
    const CInfoItem* pRoot = m_pfnGetMemoryInfo();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_STREQ(pRoot->m_strName, "\x83\x81\x83\x82\x83\x8A");  // "メモリ"
    m_pfnStop();
    // After a stop the module builds and holds a new tree again.
    LogCapture log;
    ASSERT_NE(m_pfnGetMemoryInfo(), nullptr);
    m_pfnStop();
    const Lines texts = log.Texts();
    ASSERT_GE(texts.size(), 2u);
    // Building the tree may log lines of its own, so only the last two are compared. The size
    // check above keeps the unsigned subtraction from wrapping around.
    EXPECT_EQ(texts[texts.size() - 2], "QLNRAM.DLL Stop DLL");
    EXPECT_EQ(texts.back(), "QLNRAM.DLL Clear All Memory") << "the tree built after the stop was held";
}

TEST_F(LoadedModule, RequestLogLinesComeFirst) {
    m_pfnSetEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    LogCapture log;
    m_pfnGetMemoryInfo();
    const Lines texts = log.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "        Memory Information");
    EXPECT_EQ(texts[1], "    Memory Size");
    // The texts were copied before this stop, so its lines play no part in the comparison.
    m_pfnStop();
}
