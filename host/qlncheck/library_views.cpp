// library_views.cpp - running the library routines for the views, and writing their answers.
#include "host/qlncheck/library_views.h"

#include "fileinfo/driver_info.h"
#include "fileinfo/path_macros.h"
#include "host/qlncheck/file_access.h"
#include "host/qlncheck/file_view.h"
#include "host/qlncheck/host_options.h"
#include "host/qlncheck/host_output.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/text_output.h"
#include "host/qlncheck/tree_output.h"

// Runs a library routine for the chosen view and writes its answer as text or JSON.
// ShowLibraryView picks the view and does the printing; DriversOutput and ExpandOutput only return
// the finished string. JSON output converts the texts with AnsiToUtf8 whatever the encoding option
// says, while bUtf8 matters to the plain text of these two. The driver tree hangs under a local
// root item, so it must be turned into a string before the function returns.
std::string DriversOutput(const std::string& list, int nMode, bool bJson, bool bUtf8) {
    CInfoItem root;
    root.SetName(list.c_str());
    GetDriverInfo(&root, list.c_str(), nMode);
    if (!bJson) return ItemTreeText(&root, bUtf8);
    std::string tree = ItemTreeJson(&root, 2);
    tree.erase(0, 2);  // the first line follows its member name
    return "{\n  " + JsonDocumentHead(kDriversSchema) + ",\n  \"list\": " + JsonQuote(AnsiToUtf8(list.c_str())) +
           ", \"mode\": " + std::to_string(nMode) + ",\n  \"tree\": " + tree + "}\n";
}

std::string ExpandOutput(const std::string& templateText, bool bJson, bool bUtf8) {
    int nPasses = 0;
    const CString expansion = ExpandPathMacrosWith(SystemPathMacroSources(), templateText.c_str(), &nPasses);
    // Without bUtf8 the expansion's bytes go out unconverted; the pass count appears in the JSON
    // form alone.
    if (!bJson) return (bUtf8 ? AnsiToUtf8(expansion) : std::string(expansion.GetString())) + "\n";
    return "{" + JsonDocumentHead(kExpandSchema) + ", \"template\": " + JsonQuote(AnsiToUtf8(templateText.c_str())) +
           ", \"expansion\": " + JsonQuote(AnsiToUtf8(expansion)) + ", \"passes\": " + std::to_string(nPasses) + "}\n";
}

HostExitStatus ShowLibraryView(const HostOptions& options) {
    const bool bJson = options.output == HostOptions::kJson;
    const bool bUtf8 = options.encoding == HostOptions::kUtf8;
    switch (options.view) {
        case HostOptions::kFileView: {
            // Checked before anything is printed, so a refused path leaves stdout empty.
            const std::string problem = FileAccessProblem(options.strFilePath);
            if (!problem.empty()) {
                SayLine(options.strFilePath + ": " + problem);
                return kExitBadInput;
            }
            PrintOutput(bJson ? FileInfoJson(options.strFilePath) : FileInfoText(options.strFilePath));
            return kExitSuccess;
        }
        case HostOptions::kDriversView:
            PrintOutput(DriversOutput(options.strDriverList, options.nDriverMode, bJson, bUtf8));
            return kExitSuccess;
        case HostOptions::kExpandView:
            PrintOutput(ExpandOutput(options.strTemplate, bJson, bUtf8));
            return kExitSuccess;
        // Named one by one instead of under a default, so that a compiler can warn about a View
        // value added later; these print nothing here.
        case HostOptions::kMemoryView:
        case HostOptions::kCheckupView:
        case HostOptions::kProbesView: break;
    }
    return kExitSuccess;
}
