// memory_bench.cpp - where the time of a memory request goes: the whole request as a host
// has it, the calls it must make (the clearing trace, the debug log lines, the sister
// module), the module's own work with those calls switched off, and the floor that own work
// is measured against, per device, on the largest shared SMBIOS table and on generated
// tables of 64 to 4096 devices. Then the cost of one log line for each receiver case.
//
//   build/wine-run.sh build/bench/memory_bench.exe [--requests N]
//
// The request is measured as a real host has it: the core library QLCMCORE.DLL kept loaded
// by the host, the sister module QLNRAMS.dll absent. --requests scales how many whole
// requests are timed (N on a 64-device table, proportionally fewer on larger ones; 20).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/memory_floor.h"
#include "framework/debug_output.h"
#include "bench/bench_clock.h"
#include "framework/win32/library.h"
#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "memory/memory_status.h"
#include "module/debug_log.h"
#include "module/host_sdk.h"
#include "module/dll/memory_request.h"
#include "module/dll/module_state.h"

namespace {

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

// The fastest round: the work is the same every round, so what a slower round adds is the
// machine's other load, which a shared machine brings in bursts longer than a round.
double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The benchmark's switch: the trace pieces, log lines and sister-module reads are counted
// instead of made.
long g_nPieces = 0;
long g_nLines = 0;
long g_nSisterReads = 0;
void CountPiece(const char*) { ++g_nPieces; }
int CountLine(const char*) {
    ++g_nLines;
    return 1;
}
int CountSisterRead(BYTE*) {
    ++g_nSisterReads;
    return 0;  // as the absent module answers
}

// The trace and log writers are switched while this lives; the sister-module reads are
// counted on the readings the requests are given.
class MandatedCallsCounted {
public:
    MandatedCallsCounted()
        : m_pfnTrace(SetDebugOutputWriter(&CountPiece)),
          m_pfnLog(SetDebugLogWriter(&CountLine)),
          m_readings(SystemMemoryInfoReadings()) {
        m_readings.pfnReadSister = &CountSisterRead;
    }
    ~MandatedCallsCounted() {
        SetDebugOutputWriter(m_pfnTrace);
        SetDebugLogWriter(m_pfnLog);
    }
    const MemoryInfoReadings& Readings() const { return m_readings; }

private:
    PFN_DEBUGOUTPUTWRITER m_pfnTrace;
    PFN_DEBUGLOGWRITER m_pfnLog;
    MemoryInfoReadings m_readings;
};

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
    BYTE record[kSisterRecordSize] = {0};
    LoadSisterAndRead(record);
}

// Figures of one table, per request unless named otherwise.
struct TableFigures {
    int nDevices = 0;
    double dPiece = 0;        // us, one trace piece, measured beside this table's requests
    double dLine = 0;         // us, one log line (core library kept loaded), likewise
    double dSisterRead = 0;   // us, one read of the absent sister module, likewise
    double dRequest = 0;  // us, whole request with the calls made
    long nPieces = 0;
    long nLines = 0;
    long nSisterReads = 0;
    double dOwn = 0;    // us, the calls counted instead of made
    double dFloor = 0;  // us, likewise
    long nAllocations = 0;
    long nFloorAllocations = 0;
    long nBytesHeld = 0;
    bool bFloorSame = false;
};

TableFigures MeasureTable(const SmbiosTable& table, int nWholeRequests) {
    TableFigures f;
    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    f.nDevices = CountSlots(GetMemoryInfo());

    // The whole request, every call made.
    GetMemoryInfo();
    const double dStart = Seconds();
    for (int i = 0; i < nWholeRequests; ++i) GetMemoryInfo();
    f.dRequest = (Seconds() - dStart) * 1e6 / nWholeRequests;
    f.dPiece = TimePerCall(1000, &OnePiece);
    f.dLine = TimePerCall(1000, &OneLine);
    f.dSisterRead = TimePerCall(20, &OneSisterRead);

    {
        MandatedCallsCounted counted;
        PrepareFloorTexts();
        // What one request asks of the world, and what it allocates and holds.
        GetMemoryInfoWith(counted.Readings());
        g_nPieces = g_nLines = g_nSisterReads = 0;
        long nBefore = AllocationCount();
        CInfoItem* pRoot = GetMemoryInfoWith(counted.Readings());
        f.nAllocations = AllocationCount() - nBefore;
        f.nPieces = g_nPieces;
        f.nLines = g_nLines;
        f.nSisterReads = g_nSisterReads;
        std::vector<std::string> own;
        Flatten(pRoot, 0, &own);
        const long nHeld = LiveBytes();
        FreeRootItem();
        f.nBytesHeld = nHeld - LiveBytes();

        FloorRequest(counted.Readings());
        nBefore = AllocationCount();
        CInfoItem* pFloorRoot = FloorRequest(counted.Readings());
        f.nFloorAllocations = AllocationCount() - nBefore;
        std::vector<std::string> floor;
        Flatten(pFloorRoot, 0, &floor);
        f.bFloorSame = floor == own;

        // Own work and floor in turns, so that a change of load hits both alike.
        const int nBatch = std::max(1, 8192 / std::max(1, f.nDevices));
        std::vector<double> ownTimes;
        std::vector<double> floorTimes;
        for (int nRound = 0; nRound < 25; ++nRound) {
            double d = Seconds();
            for (int i = 0; i < nBatch; ++i) GetMemoryInfoWith(counted.Readings());
            ownTimes.push_back((Seconds() - d) * 1e6 / nBatch);
            d = Seconds();
            for (int i = 0; i < nBatch; ++i) FloorRequest(counted.Readings());
            floorTimes.push_back((Seconds() - d) * 1e6 / nBatch);
        }
        f.dOwn = Fastest(ownTimes);
        f.dFloor = Fastest(floorTimes);
        FreeFloorTree();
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

void PrintTables(const std::vector<std::pair<std::string, TableFigures>>& rows) {
    std::printf("Memory request, per device (us; counts per device). QLCMCORE.DLL kept loaded, QLNRAMS.dll absent.\n\n");
    std::printf("%-28s %7s | %8s | %7s %6s %5s | %5s %5s %4s | %6s %7s | %6s %6s %6s | %6s %6s %5s %s\n", "table",
                "devices", "request", "trace", "pieces", "unit", "log", "lines", "unit", "sister", "unit", "own",
                "floor", "ratio", "allocs", "floor", "bytes", "");
    for (const auto& row : rows) {
        const TableFigures& f = row.second;
        const double n = f.nDevices > 0 ? f.nDevices : 1;
        std::printf("%-28s %7d | %8.1f | %7.1f %6.1f %5.1f | %5.1f %5.2f %4.1f | %6.1f %7.0f | %6.2f %6.2f %6.3f | "
                    "%6.1f %6.1f %5.0f %s\n",
                    row.first.c_str(), f.nDevices, f.dRequest / n, f.nPieces * f.dPiece / n, f.nPieces / n, f.dPiece,
                    f.nLines * f.dLine / n, f.nLines / n, f.dLine, f.nSisterReads * f.dSisterRead / n, f.dSisterRead,
                    f.dOwn / n,
                    f.dFloor / n, f.dFloor > 0 ? f.dOwn / f.dFloor : 0.0, f.nAllocations / n, f.nFloorAllocations / n,
                    f.nBytesHeld / n, f.bFloorSame ? "" : "(floor tree differs)");
    }
    std::printf("\nrequest: the whole request; trace, log, sister: what the calls it must make cost (count x unit,\n"
                "the unit measured beside the table's requests);\n"
                "own: the request with those calls counted instead of made; floor: the same tree built with\n"
                "nothing extra; ratio: own / floor; allocs: allocations made by one request (floor: by the\n"
                "floor's); bytes: bytes held by the tree.\n");
}

}  // namespace

int main(int argc, char** argv) {
    int nRequests = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--requests") == 0 && i + 1 < argc) {
            nRequests = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: memory_bench [--requests N]\n");
            return 2;
        }
    }
    if (nRequests < 1) nRequests = 1;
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

    std::vector<std::pair<std::string, TableFigures>> rows;
    // The largest table that loads, by its number of memory devices.
    const char* const kShared[] = {"SuperMicro-Quad-Opteron.bin", "dell-PE8450.bin", "dell-PAweb110.bin"};
    for (const char* pszName : kShared) {
        SmbiosTable table;
        if (!LoadSharedTable(pszName, &table)) continue;
        rows.emplace_back(pszName, MeasureTable(table, nRequests * 2));
        break;
    }
    for (int nDevices : {64, 256, 1024, 4096}) {
        const SmbiosTable table = GeneratedTable(nDevices);
        rows.emplace_back("generated, " + std::to_string(nDevices), MeasureTable(table, std::max(1, nRequests * 64 / nDevices)));
    }
    PrintTables(rows);
    return 0;
}
