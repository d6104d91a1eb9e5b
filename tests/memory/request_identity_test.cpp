// request_identity_test.cpp - what a request shows the host does not depend on how the
// module gets there: display texts kept or loaded anew each time, and the trace, log and
// sister-module calls counted in place of being made (the benchmark's switch), give the
// same tree, and the same log lines and trace pieces (or as many calls), on every real table
// and on both reader paths.
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/debug_output.h"
#include "memory/memory_info.h"
#include "module/host_sdk.h"
#include "module/debug_log.h"
#include "module/display_text.h"
#include "module/dll/memory_request.h"
#include "tests/memory/core_library_loaded.h"
#include "tests/memory/memory_test_support.h"
#include "tests/support/test_support.h"

// Found by the comparison of row vectors, in the namespace of the row.
inline bool operator==(const ItemRow& a, const ItemRow& b) {
    return a.nDepth == b.nDepth && a.strName == b.strName && a.strValue == b.strValue && a.dwAttributes == b.dwAttributes;
}

namespace {

const char* const kSharedTables[] = {
    "HyperV.bin",        "SuperMicro-Quad-Opteron.bin", "dell-PAweb110.bin",       "dell-PE1300.bin",
    "dell-PE2450.bin",   "dell-PE8450.bin",             "dell-dimension_4400.bin",
};

// Everything of a request that the host and a debugger see: two requests (the second frees
// the first tree) and the stop that frees the second.
struct Observed {
    std::vector<ItemRow> tree;  // the root as row 0, then its descendants one level deeper
    std::vector<std::string> log;
    std::vector<std::string> trace;
};

std::vector<ItemRow> TreeOf(const CInfoItem* pRoot) {
    std::vector<ItemRow> rows{ItemRow{0, pRoot->m_strName.GetString(), pRoot->m_strValue.GetString(), pRoot->m_dwAttributes}};
    FlattenInto(pRoot, 1, &rows);
    return rows;
}

// The requests go to GetMemoryInfo, or on the given readings when there are any.
Observed ObserveRequests(const SmbiosTable* pTable, const MemoryInfoReadings* pReadings = nullptr) {
    std::unique_ptr<ServedTable> pServed;
    if (pTable != nullptr) pServed.reset(new ServedTable(*pTable));
    auto request = [pReadings]() { return pReadings != nullptr ? GetMemoryInfoWith(*pReadings) : GetMemoryInfo(); };
    Observed observed;
    LogCapture log;
    {
        DebugOutputCapture trace;
        StartDLL();
        observed.tree = TreeOf(request());
        EXPECT_EQ(TreeOf(request()), observed.tree) << "the second request builds the same tree";
        StopDLL();
        observed.trace = trace.Pieces();
    }
    observed.log = log.Lines();
    return observed;
}

void ExpectSame(const Observed& actual, const Observed& expected, const std::string& where) {
    ExpectRows(actual.tree, expected.tree, where + ": ");
    EXPECT_EQ(actual.log, expected.log) << where;
    ASSERT_EQ(actual.trace.size(), expected.trace.size()) << where;
    for (size_t i = 0; i < actual.trace.size(); ++i) ASSERT_EQ(actual.trace[i], expected.trace[i]) << where << ", piece " << i;
}

// The tables to compare on: every shared table that loads, with its device records and
// with them hidden; a table that does not load is served as none.
struct Case {
    std::string strWhere;
    std::unique_ptr<SmbiosTable> pTable;
};

std::vector<Case> SharedCases() {
    std::vector<Case> cases;
    for (const char* pszFile : kSharedTables) {
        std::ifstream in(SourcePath(std::string("../shared/smbios/") + pszFile), std::ios::binary);
        if (!in) continue;
        const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::unique_ptr<SmbiosTable> pTable(new SmbiosTable);
        std::string error;
        if (!pTable->LoadDump(file, &error)) {
            cases.push_back(Case{std::string(pszFile) + " (not served)", nullptr});
            continue;
        }
        std::unique_ptr<SmbiosTable> pHidden(new SmbiosTable(*pTable));
        pHidden->HideType(17);
        cases.push_back(Case{pszFile, std::move(pTable)});
        cases.push_back(Case{std::string(pszFile) + " without type 17", std::move(pHidden)});
    }
    return cases;
}

TEST(RequestIdentity, KeptDisplayTextsChangeNothingTheHostOrADebuggerSees) {
    const std::vector<Case> cases = SharedCases();
    if (cases.empty()) GTEST_SKIP() << "no ../shared/smbios here";
    CoreLibraryLoaded core;
    for (const Case& c : cases) {
        SetDisplayTextKeeping(false);
        const Observed loadedEachTime = ObserveRequests(c.pTable.get());
        SetDisplayTextKeeping(true);
        const Observed kept = ObserveRequests(c.pTable.get());
        EXPECT_GT(kept.trace.size(), 0u) << c.strWhere << ": the trace was caught";
        EXPECT_GT(kept.log.size(), 4u) << c.strWhere << ": the log was caught";
        ExpectSame(kept, loadedEachTime, c.strWhere);
    }
}

int g_nTracePieces = 0;
int g_nLogLines = 0;
int g_nSisterLoads = 0;
int g_nSisterCalls = 0;
void CountTracePiece(const char*) { ++g_nTracePieces; }
int CountLogLine(const char*) {
    ++g_nLogLines;
    return 1;
}
// The real load, counted; and in its place, a count and the answer of an absent module.
int CountSisterLoad(BYTE* pRecord) {
    ++g_nSisterLoads;
    return LoadSisterAndRead(pRecord);
}
int CountSisterCall(BYTE*) {
    ++g_nSisterCalls;
    return 0;
}

TEST(RequestIdentity, CountedTraceLogAndSisterCallsLeaveTreeAndCallCountsAlone) {
    std::vector<Case> cases = SharedCases();
    // A small built table as well, so that the switch is proven where no shared table is.
    std::unique_ptr<SmbiosTable> pBuilt(new SmbiosTable);
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
    device.Word(0x0C, 512).Word(0x13, 0x0080).String(0x10, "DIMM0");
    std::string error;
    ASSERT_TRUE(pBuilt->LoadTable(SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes(), 2, 3, &error))
        << error;
    cases.push_back(Case{"built table", std::move(pBuilt)});
    CoreLibraryLoaded core;
    MemoryInfoReadings sisterLoadsCounted = SystemMemoryInfoReadings();
    sisterLoadsCounted.pfnReadSister = &CountSisterLoad;
    MemoryInfoReadings sisterCallsCounted = SystemMemoryInfoReadings();
    sisterCallsCounted.pfnReadSister = &CountSisterCall;
    for (const Case& c : cases) {
        g_nSisterLoads = 0;
        const Observed made = ObserveRequests(c.pTable.get(), &sisterLoadsCounted);
        g_nTracePieces = 0;
        g_nLogLines = 0;
        g_nSisterCalls = 0;
        const PFN_DEBUGOUTPUTWRITER pfnTrace = SetDebugOutputWriter(&CountTracePiece);
        const PFN_DEBUGLOGWRITER pfnLog = SetDebugLogWriter(&CountLogLine);
        const Observed counted = ObserveRequests(c.pTable.get(), &sisterCallsCounted);
        SetDebugOutputWriter(pfnTrace);
        SetDebugLogWriter(pfnLog);
        ExpectRows(counted.tree, made.tree, c.strWhere + ": ");
        EXPECT_TRUE(counted.trace.empty()) << c.strWhere << ": no piece reached the debugger output";
        EXPECT_TRUE(counted.log.empty()) << c.strWhere << ": no line reached a receiver";
        EXPECT_EQ(static_cast<size_t>(g_nTracePieces), made.trace.size()) << c.strWhere;
        EXPECT_EQ(static_cast<size_t>(g_nLogLines), made.log.size()) << c.strWhere;
        EXPECT_GT(g_nSisterLoads, 0) << c.strWhere;
        EXPECT_EQ(g_nSisterCalls, g_nSisterLoads) << c.strWhere << ": the sister module is asked as often";
    }
}

}  // namespace
