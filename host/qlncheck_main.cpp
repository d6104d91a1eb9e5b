// qlncheck_main.cpp - the stand-in host QLNCHECK.EXE: loads QLNRAM.DLL as the real host does
// (entry points, start, request, stop) and shows what the module answers.
#include <cstdio>
#include <string>

#include "framework/win32.h"
#include "host/host_exports.h"
#include "host/text_output.h"
#include "include/qlnram.h"

namespace {

// Loads QLNRAM.DLL, resolves its five exports and calls them in a fixed order: entry points,
// start, version, memory request, stop. PrintTree walks the returned items depth first and prints
// a line for each to stdout. Errors go to stderr, with exit code 2 for an unknown option and 1 for
// a module that cannot be used. The tree is read only between the request and the stop.
void PrintTree(const CInfoItem* pItem, int nDepth) {
    std::string line(static_cast<size_t>(nDepth) * 2, ' ');
    line += Cp932ToUtf8(pItem->m_strName);
    if (!pItem->m_strValue.IsEmpty()) line += ": " + Cp932ToUtf8(pItem->m_strValue);
    std::printf("%s\n", line.c_str());
    // GetNext returns the current child and moves pos on, to null after the last, so the loop
    // header has no step of its own.
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        PrintTree(pItem->m_children.GetNext(pos), nDepth + 1);
}

std::string ModuleFolder() {
    char szPath[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath);
    // The separator is kept so that a file name can be appended directly: "C:\tools\QLNCHECK.EXE"
    // gives "C:\tools\". Without a separator the result is empty and the module is then loaded by
    // its bare name.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "--log") {
            g_bEchoLogToStderr = true;
        } else {
            std::fprintf(stderr, "QLNCHECK: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const std::string dllPath = ModuleFolder() + "QLNRAM.DLL";
    HMODULE hModule = LoadLibraryA(dllPath.c_str());
    if (hModule == nullptr) {
        std::fprintf(stderr, "QLNCHECK: cannot load %s (error %lu)\n", dllPath.c_str(), GetLastError());
        return 1;
    }
    // The step through void* keeps compilers from warning about a cast between unrelated function
    // pointer types.
    auto pfnSetEntryPoints = reinterpret_cast<PFN_SETCTENTRYPOINT>(reinterpret_cast<void*>(GetProcAddress(hModule, "SetCTEntryPoint")));
    auto pfnStart = reinterpret_cast<PFN_STARTDLL>(reinterpret_cast<void*>(GetProcAddress(hModule, "StartDLL")));
    auto pfnVersion = reinterpret_cast<PFN_GETEXTDLLVERSION>(reinterpret_cast<void*>(GetProcAddress(hModule, "GetExtDLLVersion")));
    auto pfnGetMemoryInfo = reinterpret_cast<PFN_GETMEMORYINFO>(reinterpret_cast<void*>(GetProcAddress(hModule, "GetMemoryInfo")));
    auto pfnStop = reinterpret_cast<PFN_STOPDLL>(reinterpret_cast<void*>(GetProcAddress(hModule, "StopDLL")));
    // Checked before the first call, so a module lacking an export is unloaded without having been
    // started.
    if (!pfnSetEntryPoints || !pfnStart || !pfnVersion || !pfnGetMemoryInfo || !pfnStop) {
        std::fprintf(stderr, "QLNCHECK: %s lacks one of its five exports\n", dllPath.c_str());
        FreeLibrary(hModule);
        return 1;
    }
    pfnSetEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    pfnStart();
    std::printf("QLNRAM.DLL %s\n", pfnVersion());
    const CInfoItem* pRoot = pfnGetMemoryInfo();
    if (pRoot != nullptr) PrintTree(pRoot, 0);
    std::fflush(stdout);
    // The host never frees the tree; pRoot must not be used from here on.
    pfnStop();
    FreeLibrary(hModule);
    return 0;
}
