// qlncheck_main.cpp - the stand-in host QLNCHECK.EXE: loads QLNRAM.DLL as the real host does
// (entry points, start, request, stop), serving it an SMBIOS table, and shows what it answers.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/file.h"
#include "framework/win32/library.h"
#include "host/qlncheck/checkup_view.h"
#include "host/qlncheck/host_exports.h"
#include "host/qlncheck/host_options.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/library_views.h"
#include "host/qlncheck/page_file.h"
#include "host/qlncheck/page_findings.h"
#include "host/qlncheck/page_view.h"
#include "host/qlncheck/probes_view.h"
#include "host/qlncheck/report_output.h"
#include "host/smbios/smbios_services.h"
#include "host/qlncheck/table_source.h"
#include "host/qlncheck/tree_output.h"
#include "module/entry_points.h"
#include "module/host_sdk.h"

namespace {

enum ExitStatus { kSuccess = 0, kFailure = 1, kBadInput = 2 };

void Say(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "qlncheck: %s\n", line.c_str());
    std::fflush(stderr);
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string ExecutableFolder() {
    char szPath[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath);
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The loaded module and its five exports; unloaded with the object.
class ModuleLink {
public:
    explicit ModuleLink(const std::string& path) {
        if (!m_library.Load(path.c_str())) return;
        pfnSetCTEntryPoint = m_library.Export<PFN_SETCTENTRYPOINT>("SetCTEntryPoint");
        pfnStartDLL = m_library.Export<PFN_STARTDLL>("StartDLL");
        pfnGetExtDLLVersion = m_library.Export<PFN_GETEXTDLLVERSION>("GetExtDLLVersion");
        pfnGetMemoryInfo = m_library.Export<PFN_GETMEMORYINFO>("GetMemoryInfo");
        pfnStopDLL = m_library.Export<PFN_STOPDLL>("StopDLL");
    }

    bool IsLoaded() const { return m_library.IsLoaded(); }
    HMODULE Handle() const { return m_library.Handle(); }
    bool HasExports() const {
        return pfnSetCTEntryPoint && pfnStartDLL && pfnGetExtDLLVersion && pfnGetMemoryInfo && pfnStopDLL;
    }

    PFN_SETCTENTRYPOINT pfnSetCTEntryPoint = nullptr;
    PFN_STARTDLL pfnStartDLL = nullptr;
    PFN_GETEXTDLLVERSION pfnGetExtDLLVersion = nullptr;
    PFN_GETMEMORYINFO pfnGetMemoryInfo = nullptr;
    PFN_STOPDLL pfnStopDLL = nullptr;

private:
    CLibrary m_library;
};

// While it lives, the library routines this program carries (the check-up) read the served
// table through the same services as the module, with the display texts of its string table.
class LibraryOnServedTable {
public:
    explicit LibraryOnServedTable(HMODULE hModule) {
        AfxSetResourceHandle(hModule);
        StoreEntryPoints(&ServeGetSmbiosStructure, &ServeGetSmbiosStructureByHandle, &ServeGetSmbiosVersion,
                         &ServeCTEntryPoint4, &ServeCTEntryPoint5, &ServeCTEntryPoint6);
    }
    ~LibraryOnServedTable() {
        StoreEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        AfxSetResourceHandle(nullptr);
    }
    LibraryOnServedTable(const LibraryOnServedTable&) = delete;
    LibraryOnServedTable& operator=(const LibraryOnServedTable&) = delete;
};

// What the host does with the tree while the module holds it; false when the archive fails.
bool WriteOutputs(const HostOptions& options, CInfoItem* pRoot, const std::string& memoryJson, CFile* pArchive) {
    const bool bUtf8 = options.encoding == HostOptions::kUtf8;
    switch (options.output) {
        case HostOptions::kJson: Print(memoryJson); break;
        case HostOptions::kReport: Print(ItemTreeReport(pRoot, options.nWidth, bUtf8)); break;
        case HostOptions::kText:
            if (options.strArchiveFile.empty() && options.strPageFile.empty()) Print(ItemTreeText(pRoot, bUtf8));
            break;
    }
    if (options.strArchiveFile.empty()) return true;
    std::string error;
    if (!WriteItemArchive(pRoot, pArchive, &error)) {
        Say(options.strArchiveFile + ": " + error);
        return false;
    }
    return true;
}

// This program's version, then the module's, one line each.
int ShowVersions() {
    Print(std::string(kToolName) + " " + ToolVersion() + "\n");
    const std::string modulePath = ExecutableFolder() + "QLNRAM.DLL";
    ModuleLink module(modulePath);
    if (!module.IsLoaded()) {
        Say("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kFailure;
    }
    if (module.pfnGetExtDLLVersion == nullptr) {
        Say(modulePath + " lacks GetExtDLLVersion");
        return kFailure;
    }
    Print(std::string("QLNRAM.DLL ") + module.pfnGetExtDLLVersion() + "\n");
    return kSuccess;
}

// The hardware probes, without the module: they are library routines, not exports.
int RunProbes(const HostOptions& options) {
    CpuReadings dump;
    std::string error;
    if (!options.strCpuidFile.empty() && !ReadCpuidDumpFile(options.strCpuidFile, &dump, &error)) {
        Say(error);
        return kBadInput;
    }
    const ProbeFigures figures = CollectProbes(options.strCpuidFile.empty() ? nullptr : &dump, options.strDiskRoot);
    Print(options.output == HostOptions::kJson ? ProbesJson(figures)
                                               : ProbesText(figures, options.encoding == HostOptions::kUtf8));
    return kSuccess;
}

// The check-up is a library routine: it runs in this program, over the services of the
// served table, with the display texts of the module's own string table.
int RunCheckup(const HostOptions& options, const std::string& modulePath, const SmbiosTable& table, bool bMachine) {
    CLibrary module;
    if (!module.Load(modulePath.c_str())) {
        Say("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kFailure;
    }
    ServeSmbiosTable(&table);
    {
        LibraryOnServedTable library(module.Handle());
        Print(CheckupOutput(options, CheckupReadings(options, bMachine)));
    }
    ServeSmbiosTable(nullptr);
    return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    // Line ends stay "\n", and raw code page 932 bytes pass unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    HostOptions options;
    std::string error;
    if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        Say(error);
        return kBadInput;
    }
    if (options.bHelp) {
        Print(HostUsage());
        return kSuccess;
    }
    if (options.bVersion) return ShowVersions();
    if (options.bProbes) return RunProbes(options);
    g_bEchoLogToStderr = options.bLog;
    if (options.view != HostOptions::kMemoryView) return ShowLibraryView(options, &Say);

    // Everything the user named is checked before the module is loaded.
    SmbiosTable table;
    std::string source;
    std::vector<std::string> notes;
    bool bMachine = false;
    if (!SelectSmbiosTable(options, &table, &source, &notes, &error, &bMachine)) {
        Say(error);
        return kBadInput;
    }
    CFile archive;
    CFileException openError;
    if (!options.strArchiveFile.empty() &&
        !archive.Open(options.strArchiveFile.c_str(), CFile::modeCreate | CFile::modeWrite, &openError)) {
        Say("cannot create " + options.strArchiveFile + " (error " + std::to_string(openError.m_lOsError) + ")");
        return kBadInput;
    }
    // The page is written whole or not at all; a target that cannot take it fails here.
    ReplacingFile page;
    if (!options.strPageFile.empty() && !page.Begin(options.strPageFile, &error)) {
        Say(error);
        return kFailure;
    }
    for (const std::string& note : notes) Say(note);
    Say("SMBIOS from " + source);

    const std::string folder = ExecutableFolder();
    if (options.bCheckup) return RunCheckup(options, folder + "QLNRAM.DLL", table, bMachine);

    // The module finds its sister by bare name; "" also drops the current folder from the search.
    SetDllDirectoryA(options.bNoSister ? "" : (folder + "sister").c_str());

    // The real host keeps its core library loaded for its whole run: the module's log lines
    // are then calls into it, not searches of the path.
    CLibrary core;
    if (!core.Load((folder + "core\\QLCMCORE.DLL").c_str())) Say("no core library in " + folder + "core");

    const std::string modulePath = folder + "QLNRAM.DLL";
    ModuleLink module(modulePath);
    if (!module.IsLoaded()) {
        Say("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kFailure;
    }
    if (!module.HasExports()) {
        Say(modulePath + " lacks one of its five exports");
        return kFailure;
    }

    ServeSmbiosTable(&table);
    InstallSmbiosServices(module.pfnSetCTEntryPoint);
    module.pfnStartDLL();
    const std::string moduleVersion = module.pfnGetExtDLLVersion();
    Say("QLNRAM.DLL " + moduleVersion);
    CInfoItem* pRoot = module.pfnGetMemoryInfo();
    int nStatus = kSuccess;
    if (pRoot == nullptr) {
        Say("GetMemoryInfo returned no tree");
        nStatus = kFailure;
    } else {
        const bool bPage = !options.strPageFile.empty();
        const std::string memoryJson = options.output == HostOptions::kJson || bPage
                                           ? MemoryJsonDocument(pRoot, source, moduleVersion)
                                           : std::string();
        if (!WriteOutputs(options, pRoot, memoryJson, &archive)) nStatus = kFailure;
        if (bPage) {
            PageFindings findings;
            {
                LibraryOnServedTable library(module.Handle());
                findings = CollectPageFindings(CheckupReadings(options, bMachine));
            }
            if (!page.Commit(CheckupPage(pRoot, table, source, memoryJson, findings), &error)) {
                Say(error);
                nStatus = kFailure;
            }
        }
    }
    module.pfnStopDLL();
    ServeSmbiosTable(nullptr);
    archive.Close();
    return nStatus;
}
