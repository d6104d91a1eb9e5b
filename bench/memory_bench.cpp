// memory_bench.cpp - where the time of a memory request goes: the whole request as a host
// has it and the clearing trace's share of it, the calls it must make (the clearing trace,
// the debug log lines, the sister module), the module's own work with those calls switched
// off, and the floor that own work is measured against, per device, on the largest shared
// SMBIOS table and on generated tables of 64 to 4096 devices. Before that, the cost of one
// log line for each receiver case.
//
//   build/wine-run.sh build/bench/memory_bench.exe [--rounds N] [--requests N]
//
// The request is measured as a real host has it: the core library QLCMCORE.DLL kept loaded
// by the host, the sister module QLNRAMS.dll absent. The trace's share of it comes from
// --rounds pairs of rounds (5), each of --requests whole requests on a 64-device table
// (proportionally fewer on larger ones, at least one; 2).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/bench_clock.h"
#include "bench/counted_calls.h"
#include "bench/memory_floor.h"
#include "bench/round_figures.h"
#include "framework/debug_output.h"
#include "framework/win32/library.h"
#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "memory/memory_info.h"
#include "module/debug_log.h"
#include "module/dll/memory_request.h"
#include "module/dll/module_state.h"
#include "module/host_sdk.h"

namespace {

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

// A request as the floor makes it: the two log lines, the old tree cleared and freed, the
// new one built.
CInfoItem* g_pFloorRoot = nullptr;
void FreeFloorTree() {
    if (g_pFloorRoot == nullptr) return;
    g_pFloorRoot->Clear();
    delete g_pFloorRoot;
    g_pFloorRoot = nullptr;
}
CInfoItem* FloorRequest(const MemoryInfoReadings& readings) {
    WriteDebugLog("        Memory Information");
    WriteDebugLog("    Memory Size");
    FreeFloorTree();
    g_pFloorRoot = new CInfoItem;
    FillFloorTree(readings, g_pFloorRoot);
    return g_pFloorRoot;
}

void Flatten(const CInfoItem* pItem, int nDepth, std::vector<std::string>* pRows) {
    char szAttributes[16];
    std::snprintf(szAttributes, sizeof szAttributes, "%08lX", static_cast<unsigned long>(pItem->m_dwAttributes));
    pRows->push_back(std::to_string(nDepth) + "|" + pItem->m_strName.GetString() + "|" + pItem->m_strValue.GetString() +
                     "|" + szAttributes);
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        Flatten(pItem->m_children.GetNext(pos), nDepth + 1, pRows);
}

int CountSlots(const CInfoItem* pRoot) {
    if (pRoot->m_children.GetCount() < 2) return 0;
    return pRoot->m_children.GetHead()->m_children.GetCount() - 1;
}

// Cost of one call of each kind the request must make, in us.
double TimePerCall(int nCalls, void (*pfnCall)()) {
    pfnCall();
    const double dStart = Seconds();
    for (int i = 0; i < nCalls; ++i) pfnCall();
    return (Seconds() - dStart) * 1e6 / nCalls;
}

void OnePiece() { AfxOutputDebugString("\x83\x58\x83\x8D\x83\x62\x83\x67 12"); }
void OneLine() { WriteDebugLog("Find Memoery Array Structure"); }
void OneSisterRead() {
    BYTE record[kSisterRecordSize];
    SystemMemoryInfoReadings().pfnReadSister(record);
}

// Figures of one table, per request unless named otherwise.
struct TableFigures {
    int nDevices = 0;
    Spread request = {0, 0, 0};  // us, the whole request, every call made
    Spread share = {0, 0, 0};    // the trace's share of it: (whole - trace counted) / whole
    double dPiece = 0;        // us, one trace piece, in a loop of its own beside this table's requests
    double dLine = 0;         // us, one log line (core library kept loaded), likewise
    double dSisterRead = 0;   // us, one read of the absent sister module, likewise
    long nPieces = 0;
    long nLines = 0;
    long nSisterReads = 0;
    double dOwn = 0;         // us, the calls counted instead of made, the plain heap
    double dOwnCounted = 0;  // us, likewise on the heap that counts allocations
    double dFloor = 0;       // us, the floor on the plain heap
    double dOwnPerFloor = 0;  // own / floor: the median of the rounds' ratios
    long nAllocations = 0;
    long nFloorAllocations = 0;
    long nBytesHeld = 0;
    bool bFloorSame = false;
};

template <typename Request>
double MicrosecondsPerRequest(int nRequests, Request request) {
    const double dStart = Seconds();
    for (int i = 0; i < nRequests; ++i) request();
    return (Seconds() - dStart) * 1e6 / nRequests;
}

// The request as a host makes it (with whatever the enclosing scope counts instead of made).
CInfoItem* Request() { return GetMemoryInfo(); }
CInfoItem* TraceCountedRequest() {
    TraceCounted counted;
    return GetMemoryInfo();
}

// The trace's share measured directly: the whole request and the same request with the trace
// counted instead of made, in turns, so that where the scheduler puts the process and the
// wineserver (which decides what a piece costs) is the same for both halves of a pair.
void MeasureTraceShare(int nRounds, int nRequests, TableFigures* pFigures) {
    GetMemoryInfo();
    std::vector<double> wholeTimes;
    std::vector<double> shares;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        const double dWhole = MicrosecondsPerRequest(nRequests, &Request);
        const double dCounted = MicrosecondsPerRequest(nRequests, &TraceCountedRequest);
        wholeTimes.push_back(dWhole);
        shares.push_back((dWhole - dCounted) / dWhole);
    }
    pFigures->request = SpreadOf(wholeTimes);
    pFigures->share = SpreadOf(shares);
}

// What one request asks of the world, and what it and the floor's allocate and hold: a
// stretch that counts throughout, the tree before it included.
void CountRequest(const MemoryInfoReadings& readings, TableFigures* pFigures) {
    AllocationsCounted counting;
    GetMemoryInfoWith(readings);
    ResetCountedCalls();
    long nBefore = AllocationCount();
    CInfoItem* pRoot = GetMemoryInfoWith(readings);
    pFigures->nAllocations = AllocationCount() - nBefore;
    const CallCounts counts = CountedCalls();
    pFigures->nPieces = counts.nPieces;
    pFigures->nLines = counts.nLines;
    pFigures->nSisterReads = counts.nSisterReads;
    std::vector<std::string> own;
    Flatten(pRoot, 0, &own);
    const long nHeld = LiveBytes();
    FreeRootItem();
    pFigures->nBytesHeld = nHeld - LiveBytes();

    FloorRequest(readings);
    nBefore = AllocationCount();
    CInfoItem* pFloorRoot = FloorRequest(readings);
    pFigures->nFloorAllocations = AllocationCount() - nBefore;
    std::vector<std::string> floor;
    Flatten(pFloorRoot, 0, &floor);
    pFigures->bFloorSame = floor == own;
    FreeFloorTree();
}

CInfoItem* CountedHeapRequest(const MemoryInfoReadings& readings) {
    AllocationsCounted counting;
    return GetMemoryInfoWith(readings);
}

// Own work on the plain heap, the floor on it, and own work on the counting heap, in turns, so
// that a change of load hits all three alike.
void MeasureOwnWork(const MemoryInfoReadings& readings, int nDevices, TableFigures* pFigures) {
    const int nBatch = std::max(1, 8192 / std::max(1, nDevices));
    std::vector<double> ownTimes;
    std::vector<double> floorTimes;
    std::vector<double> countedTimes;
    std::vector<double> ratios;
    const auto own = [&readings] { return GetMemoryInfoWith(readings); };
    const auto floor = [&readings] { return FloorRequest(readings); };
    const auto counted = [&readings] { return CountedHeapRequest(readings); };
    own();
    floor();
    for (int nRound = 0; nRound < 25; ++nRound) {
        ownTimes.push_back(MicrosecondsPerRequest(nBatch, own));
        floorTimes.push_back(MicrosecondsPerRequest(nBatch, floor));
        ratios.push_back(ownTimes.back() / floorTimes.back());
        countedTimes.push_back(MicrosecondsPerRequest(nBatch, counted));
    }
    FreeFloorTree();
    pFigures->dOwn = Fastest(ownTimes);
    pFigures->dFloor = Fastest(floorTimes);
    pFigures->dOwnCounted = Fastest(countedTimes);
    // Each round times own work and the floor one after the other, so the ratio of a round
    // sees one state of the machine; a ratio of the fastest rounds could pair a quiet moment
    // with a busy one.
    pFigures->dOwnPerFloor = SpreadOf(ratios).dMedian;
}

TableFigures MeasureTable(const SmbiosTable& table, int nRounds, int nRequests) {
    TableFigures f;
    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    f.nDevices = CountSlots(GetMemoryInfo());

    MeasureTraceShare(nRounds, nRequests, &f);
    f.dPiece = TimePerCall(1000, &OnePiece);
    f.dLine = TimePerCall(1000, &OneLine);
    f.dSisterRead = TimePerCall(20, &OneSisterRead);
    {
        MandatedCallsCounted counted;
        PrepareFloorTexts();
        CountRequest(counted.Readings(), &f);
        MeasureOwnWork(counted.Readings(), f.nDevices, &f);
        StopDLL();
    }
    ServeSmbiosTable(nullptr);
    return f;
}

// One system-memory array and nDevices installed DDR devices of the 2.3 layout.
SmbiosTable GeneratedTable(int nDevices) {
    SmbiosBuilder builder;
    SmbiosStructure array(16, 0x0F, 0x1000);
    array.Byte(0x04, 3).Byte(0x05, 3).Word(0x0D, static_cast<std::uint16_t>(nDevices));
    builder.Add(array);
    for (int i = 0; i < nDevices; ++i) {
        SmbiosStructure device(17, 0x1B, static_cast<std::uint16_t>(0x1100 + i));
        device.Word(0x04, 0x1000).Word(0x08, 72).Word(0x0A, 64).Word(0x0C, 4096).Byte(0x0E, 0x09);
        device.String(0x10, "DIMM_" + std::to_string(i)).String(0x11, "BANK " + std::to_string(i / 4));
        device.Byte(0x12, 0x12).Word(0x13, 0x0080).Word(0x15, 333).String(0x17, "Maker");
        device.String(0x18, std::to_string(100000 + i)).String(0x19, "Tag").String(0x1A, "PN-4096");
        builder.Add(device);
    }
    builder.End();
    SmbiosTable table;
    std::string error;
    if (!table.LoadTable(builder.Bytes(), 2, 7, &error)) std::fprintf(stderr, "generated table: %s\n", error.c_str());
    return table;
}

bool LoadSharedTable(const std::string& name, SmbiosTable* pTable) {
    std::ifstream in(WindowsPath(std::string(QLN_SHARED_SMBIOS_DIR) + "/" + name), std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return pTable->LoadDump(file, &error);
}

void PrintTables(const std::vector<std::pair<std::string, TableFigures>>& rows, int nRounds) {
    std::printf("Memory request, per device (us; counts per device). QLCMCORE.DLL kept loaded, QLNRAMS.dll absent.\n\n");
    std::printf("%-28s %7s | %8s | %-22s | %6s %5s %6s | %6s %7s %6s %6s | %6s %6s %5s %s\n", "table", "devices",
                "request", "trace share %", "pieces", "lines", "sister", "own", "counted", "floor", "ratio", "allocs",
                "floor", "bytes", "");
    for (const auto& row : rows) {
        const TableFigures& f = row.second;
        const double n = f.nDevices > 0 ? f.nDevices : 1;
        char szShare[32];
        std::snprintf(szShare, sizeof szShare, "%5.1f (%.1f to %.1f)", f.share.dMedian * 100, f.share.dMin * 100,
                      f.share.dMax * 100);
        std::printf("%-28s %7d | %8.1f | %-22s | %6.1f %5.2f %6.3f | %6.2f %7.2f %6.2f %6.3f | %6.1f %6.1f %5.0f %s\n",
                    row.first.c_str(), f.nDevices, f.request.dMedian / n, szShare, f.nPieces / n, f.nLines / n,
                    f.nSisterReads / n, f.dOwn / n, f.dOwnCounted / n, f.dFloor / n,
                    f.dOwnPerFloor, f.nAllocations / n, f.nFloorAllocations / n,
                    f.nBytesHeld / n, f.bFloorSame ? "" : "(floor tree differs)");
    }
    std::printf("\nrequest: the whole request (median of %d rounds); trace share: the share of it that goes away\n"
                "when the clearing trace is counted instead of made, from %d pairs of rounds taken in turns\n"
                "(median, and lowest to highest); pieces, lines, sister: the trace pieces, debug log lines and\n"
                "sister-module reads a request makes; own: the request with those calls counted instead of\n"
                "made, on the plain heap; counted: the same on the heap that counts allocations; floor: the\n"
                "same tree built with nothing extra, plain heap (own, counted, floor: fastest of 25 rounds\n"
                "each); ratio: own / floor, the median of the 25 rounds' ratios (a round times both in\n"
                "turn); allocs: allocations made by one request (floor: by the floor's), counted in a round\n"
                "of their own; bytes: bytes held by the tree.\n\n",
                nRounds, nRounds);
    std::printf("One call of each kind, in a loop of its own beside the table's requests (us):\n");
    std::printf("%-28s %11s %9s %11s\n", "table", "trace piece", "log line", "sister read");
    for (const auto& row : rows)
        std::printf("%-28s %11.1f %9.2f %11.0f\n", row.first.c_str(), row.second.dPiece, row.second.dLine,
                    row.second.dSisterRead);
}

// A count option's value: a whole number of 1 or more.
bool ReadCount(const char* pszText, int* pnValue) {
    char* pEnd = nullptr;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    if (pEnd == pszText || *pEnd != '\0' || nValue < 1 || nValue > 1000000) return false;
    *pnValue = static_cast<int>(nValue);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int nRequests = 2;
    int nRounds = 5;
    for (int i = 1; i < argc; ++i) {
        const bool bValue = i + 1 < argc;
        if (bValue && std::strcmp(argv[i], "--requests") == 0 && ReadCount(argv[i + 1], &nRequests)) {
            ++i;
        } else if (bValue && std::strcmp(argv[i], "--rounds") == 0 && ReadCount(argv[i + 1], &nRounds)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: memory_bench [--rounds N] [--requests N] (N a whole number from 1)\n");
            return 2;
        }
    }
    const std::string coreDir = WindowsPath(std::string(QLN_BUILD_DIR) + "/receivers/core");

    // The receiver cases first, while nothing has loaded the core library.
    std::printf("One debug log line, by where the receiver is:\n");
    const double dAbsent = TimePerCall(100, &OneLine);
    SetDllDirectoryA(coreDir.c_str());
    const double dOnPath = TimePerCall(200, &OneLine);
    CLibrary core;
    core.Load((coreDir + "\\QLCMCORE.DLL").c_str());
    SetDllDirectoryA(nullptr);
    if (!core.IsLoaded()) std::fprintf(stderr, "memory_bench: the stand-in core library is missing\n");
    std::printf("  QLCMCORE.DLL kept loaded            %8.1f us\n", TimePerCall(2000, &OneLine));
    std::printf("  QLCMCORE.DLL on the path, not loaded %7.1f us\n", dOnPath);
    std::printf("  QLCMCORE.DLL absent                 %8.1f us\n\n", dAbsent);
    std::fflush(stdout);

    std::vector<std::pair<std::string, TableFigures>> rows;
    // The largest table that loads, by its number of memory devices.
    const char* const kShared[] = {"SuperMicro-Quad-Opteron.bin", "dell-PE8450.bin", "dell-PAweb110.bin"};
    for (const char* pszName : kShared) {
        SmbiosTable table;
        if (!LoadSharedTable(pszName, &table)) continue;
        rows.emplace_back(pszName, MeasureTable(table, nRounds, nRequests * 2));
        break;
    }
    for (int nDevices : {64, 256, 1024, 4096}) {
        const SmbiosTable table = GeneratedTable(nDevices);
        rows.emplace_back("generated, " + std::to_string(nDevices),
                          MeasureTable(table, nRounds, std::max(1, nRequests * 64 / nDevices)));
    }
    PrintTables(rows, nRounds);
    return 0;
}
