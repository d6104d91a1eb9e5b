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
#include "host/qlncheck/host_output.h"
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
        case HostOptions::kJson: PrintOutput(memoryJson); break;
        case HostOptions::kReport: PrintOutput(ItemTreeReport(pRoot, options.nWidth, bUtf8)); break;
        case HostOptions::kText:
            if (options.strArchiveFile.empty() && options.strPageFile.empty())
                PrintOutput(ItemTreeText(pRoot, bUtf8));
            break;
    }
    if (options.strArchiveFile.empty()) return true;
    std::string error;
    if (!WriteItemArchive(pRoot, pArchive, &error)) {
        SayLine(options.strArchiveFile + ": " + error);
        return false;
    }
    return true;
}

// This program's version, then the module's, one line each.
HostExitStatus ShowVersions() {
    PrintOutput(std::string(kToolName) + " " + ToolVersion() + "\n");
    const std::string modulePath = ExecutableFolder() + "QLNRAM.DLL";
    ModuleLink module(modulePath);
    if (!module.IsLoaded()) {
        SayLine("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kExitFailure;
    }
    if (module.pfnGetExtDLLVersion == nullptr) {
        SayLine(modulePath + " lacks GetExtDLLVersion");
        return kExitFailure;
    }
    PrintOutput(std::string("QLNRAM.DLL ") + module.pfnGetExtDLLVersion() + "\n");
    return kExitSuccess;
}

// The hardware probes, without the module: they are library routines, not exports.
HostExitStatus RunProbes(const HostOptions& options) {
    CpuReadings dump;
    std::string error;
    if (!options.strCpuidFile.empty() && !ReadCpuidDumpFile(options.strCpuidFile, &dump, &error)) {
        SayLine(error);
        return kExitBadInput;
    }
    const ProbeFigures figures = CollectProbes(options.strCpuidFile.empty() ? nullptr : &dump, options.strDiskRoot);
    PrintOutput(options.output == HostOptions::kJson ? ProbesJson(figures)
                                                     : ProbesText(figures, options.encoding == HostOptions::kUtf8));
    return kExitSuccess;
}

// The check-up is a library routine: it runs in this program, over the services of the
// served table, with the display texts of the module's own string table.
HostExitStatus RunCheckup(const HostOptions& options, const std::string& modulePath, const SmbiosTable& table,
                          bool bMachine) {
    CLibrary module;
    if (!module.Load(modulePath.c_str())) {
        SayLine("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kExitFailure;
    }
    ServeSmbiosTable(&table);
    {
        LibraryOnServedTable library(module.Handle());
        PrintOutput(CheckupOutput(options, CheckupReadings(options, bMachine)));
    }
    ServeSmbiosTable(nullptr);
    return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    // Line ends stay "\n", and raw code page 932 bytes pass unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    HostOptions options;
    std::string error;
    if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        SayLine(error);
        return kExitBadInput;
    }
    if (options.bHelp) {
        PrintOutput(HostUsage());
        return kExitSuccess;
    }
    if (options.bVersion) return ShowVersions();
    if (options.view == HostOptions::kProbesView) return RunProbes(options);
    g_bEchoLogToStderr = options.bLog;
    if (options.view != HostOptions::kMemoryView && options.view != HostOptions::kCheckupView)
        return ShowLibraryView(options);

    // Everything the user named is checked before the module is loaded.
    SmbiosTable table;
    std::string source;
    std::vector<std::string> notes;
    bool bMachine = false;
    if (!SelectSmbiosTable(options, &table, &source, &notes, &error, &bMachine)) {
        SayLine(error);
        return kExitBadInput;
    }
    CFile archive;
    CFileException openError;
    if (!options.strArchiveFile.empty() &&
        !archive.Open(options.strArchiveFile.c_str(), CFile::modeCreate | CFile::modeWrite, &openError)) {
        SayLine("cannot create " + options.strArchiveFile + " (error " + std::to_string(openError.m_lOsError) + ")");
        return kExitBadInput;
    }
    // The page is written whole or not at all; a target that cannot take it fails here.
    ReplacingFile page;
    if (!options.strPageFile.empty() && !page.Begin(options.strPageFile, &error)) {
        SayLine(error);
        return kExitFailure;
    }
    for (const std::string& note : notes) SayLine(note);
    SayLine("SMBIOS from " + source);

    const std::string folder = ExecutableFolder();
    if (options.view == HostOptions::kCheckupView) return RunCheckup(options, folder + "QLNRAM.DLL", table, bMachine);

    // The module finds its sister by bare name; "" also drops the current folder from the search.
    SetDllDirectoryA(options.bNoSister ? "" : (folder + "sister").c_str());

    // The real host keeps its core library loaded for its whole run: the module's log lines
    // are then calls into it, not searches of the path.
    CLibrary core;
    if (!core.Load((folder + "core\\QLCMCORE.DLL").c_str())) SayLine("no core library in " + folder + "core");

    const std::string modulePath = folder + "QLNRAM.DLL";
    ModuleLink module(modulePath);
    if (!module.IsLoaded()) {
        SayLine("cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")");
        return kExitFailure;
    }
    if (!module.HasExports()) {
        SayLine(modulePath + " lacks one of its five exports");
        return kExitFailure;
    }

    ServeSmbiosTable(&table);
    InstallSmbiosServices(module.pfnSetCTEntryPoint);
    module.pfnStartDLL();
    const std::string moduleVersion = module.pfnGetExtDLLVersion();
    SayLine("QLNRAM.DLL " + moduleVersion);
    CInfoItem* pRoot = module.pfnGetMemoryInfo();
    HostExitStatus status = kExitSuccess;
    if (pRoot == nullptr) {
        SayLine("GetMemoryInfo returned no tree");
        status = kExitFailure;
    } else {
        const bool bPage = !options.strPageFile.empty();
        const std::string memoryJson = options.output == HostOptions::kJson || bPage
                                           ? MemoryJsonDocument(pRoot, source, moduleVersion)
                                           : std::string();
        if (!WriteOutputs(options, pRoot, memoryJson, &archive)) status = kExitFailure;
        if (bPage) {
            PageFindings findings;
            {
                LibraryOnServedTable library(module.Handle());
                findings = CollectPageFindings(CheckupReadings(options, bMachine));
            }
            if (!page.Commit(CheckupPage(pRoot, table, source, memoryJson, findings), &error)) {
                SayLine(error);
                status = kExitFailure;
            }
        }
    }
    module.pfnStopDLL();
    ServeSmbiosTable(nullptr);
    archive.Close();
    return status;
}
