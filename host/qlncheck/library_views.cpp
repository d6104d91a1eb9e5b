// library_views.cpp - running the library routines for the views, and writing their answers.
#include "host/qlncheck/library_views.h"

#include <cstdio>

#include "fileinfo/driver_info.h"
#include "fileinfo/path_macros.h"
#include "host/qlncheck/file_access.h"
#include "host/qlncheck/file_view.h"
#include "host/qlncheck/host_options.h"
#include "host/qlncheck/text_output.h"
#include "host/qlncheck/tree_output.h"

namespace {

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

std::string DriversOutput(const std::string& list, int nMode, bool bJson, bool bUtf8) {
    CInfoItem root;
    root.SetName(list.c_str());
    GetDriverInfo(&root, list.c_str(), nMode);
    return bJson ? ItemTreeJson(&root) : ItemTreeText(&root, bUtf8);
}

std::string ExpandOutput(const std::string& templateText, bool bJson, bool bUtf8) {
    int nPasses = 0;
    const CString expansion = ExpandPathMacrosWith(SystemPathMacroSources(), templateText.c_str(), &nPasses);
    if (!bJson) return (bUtf8 ? AnsiToUtf8(expansion) : std::string(expansion.GetString())) + "\n";
    return "{\"template\": " + JsonQuote(AnsiToUtf8(templateText.c_str())) +
           ", \"expansion\": " + JsonQuote(AnsiToUtf8(expansion)) + ", \"passes\": " + std::to_string(nPasses) + "}\n";
}

int ShowLibraryView(const HostOptions& options, void (*pfnSay)(const std::string& line)) {
    const bool bJson = options.output == HostOptions::kJson;
    const bool bUtf8 = options.encoding == HostOptions::kUtf8;
    switch (options.view) {
        case HostOptions::kFileView: {
            const std::string problem = FileAccessProblem(options.strFilePath);
            if (!problem.empty()) {
                pfnSay(options.strFilePath + ": " + problem);
                return 2;
            }
            Print(bJson ? FileInfoJson(options.strFilePath) : FileInfoText(options.strFilePath));
            return 0;
        }
        case HostOptions::kDriversView:
            Print(DriversOutput(options.strDriverList, options.nDriverMode, bJson, bUtf8));
            return 0;
        case HostOptions::kExpandView:
            Print(ExpandOutput(options.strTemplate, bJson, bUtf8));
            return 0;
        case HostOptions::kMemoryView: break;
    }
    return 0;
}
