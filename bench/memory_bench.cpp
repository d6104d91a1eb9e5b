// memory_bench.cpp - times GetMemoryInfo on the largest real SMBIOS table at hand and on
// generated tables of growing device counts, to show the cost per request and per device.
//
//   build/wine-run.sh build/bench/memory_bench.exe [--no-core] [--requests N]
//
// The host's core library is kept loaded, as the real host has it, so that each debug log
// line costs a call and not a search of the DLL path; --no-core leaves it out.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/win32.h"
#include "host/smbios/smbios_builder.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "module/host_sdk.h"
#include "module/module_state.h"

namespace {

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int CountSlots(const CInfoItem* pRoot) {
    if (pRoot->m_children.GetCount() < 2) return 0;
    return pRoot->m_children.GetHead()->m_children.GetCount() - 1;
}

struct Timing {
    double dRequest;  // microseconds per request: freeing the held tree, then building anew
    double dBuild;    // of which building the tree
    double dFree;     // of which freeing it (with its clearing trace on the debugger output)
    int nSlots;
};

Timing TimeRequests(const SmbiosTable& table, int nRequests) {
    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    Timing timing = {0, 0, 0, CountSlots(GetMemoryInfo())};
    for (int i = 0; i < nRequests; ++i) {
        const double dStart = Seconds();
        FreeRootItem();
        const double dFreed = Seconds();
        GetMemoryInfo();
        const double dBuilt = Seconds();
        timing.dFree += dFreed - dStart;
        timing.dBuild += dBuilt - dFreed;
    }
    StopDLL();
    ServeSmbiosTable(nullptr);
    timing.dFree *= 1e6 / nRequests;
    timing.dBuild *= 1e6 / nRequests;
    timing.dRequest = timing.dFree + timing.dBuild;
    return timing;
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

void Report(const char* pszWhat, const Timing& t) {
    std::printf("%-30s %5d slots %10.0f us/request  per slot: %7.1f us (build %6.1f, free %6.1f)\n", pszWhat,
                t.nSlots, t.dRequest, t.nSlots > 0 ? t.dRequest / t.nSlots : 0.0,
                t.nSlots > 0 ? t.dBuild / t.nSlots : 0.0, t.nSlots > 0 ? t.dFree / t.nSlots : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    bool bCore = true;
    int nRequests = 100;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-core") == 0) {
            bCore = false;
        } else if (std::strcmp(argv[i], "--requests") == 0 && i + 1 < argc) {
            nRequests = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: memory_bench [--no-core] [--requests N]\n");
            return 2;
        }
    }
    if (nRequests < 1) nRequests = 1;
    if (bCore && LoadLibraryA(WindowsPath(std::string(QLN_BUILD_DIR) + "/receivers/core/QLCMCORE.DLL").c_str()) == nullptr)
        std::fprintf(stderr, "memory_bench: the stand-in core library is missing; log lines search the path\n");

    // The largest table that loads, by its number of memory devices.
    const char* const kShared[] = {"SuperMicro-Quad-Opteron.bin", "dell-PE8450.bin", "dell-PAweb110.bin"};
    for (const char* pszName : kShared) {
        SmbiosTable table;
        if (!LoadSharedTable(pszName, &table)) continue;
        Report(pszName, TimeRequests(table, nRequests));
        break;
    }
    for (int nDevices : {64, 256, 1024, 4096}) {
        const SmbiosTable table = GeneratedTable(nDevices);
        char szWhat[64];
        std::snprintf(szWhat, sizeof szWhat, "generated, %d devices", nDevices);
        Report(szWhat, TimeRequests(table, std::max(1, nRequests * 64 / nDevices)));
    }
    return 0;
}
