// page_view.cpp - gathering the page's content and drawing it.
#include "host/qlncheck/page_view.h"

#include "host/qlncheck/json_text.h"
#include "host/qlncheck/page_file.h"
#include "host/qlncheck/page_findings.h"
#include "host/qlncheck/page_html.h"
#include "host/qlncheck/page_items.h"
#include "host/qlncheck/page_slot_map.h"
#include "host/qlncheck/page_texts.h"
#include "host/qlncheck/probes_view.h"
#include "host/qlncheck/text_output.h"

namespace {

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932.c_str()); }

// The model name counts only with result 1 and a non-empty text; the code then follows in
// parentheses, as in "NAME (CODE)". In every other case the code stands alone, and only an empty
// code gives the unknown text.
std::string ModelText(const ProbeFigures& probes) {
    if (probes.nModelResult == 1 && !probes.modelName.empty())
        return Utf8(probes.modelName) + (probes.code.empty() ? "" : " (" + Utf8(probes.code) + ")");
    return probes.code.empty() ? page_text::kUnknown : Utf8(probes.code);
}

// The space goes in only between a maker and a name that are both non-empty. The detail is joined
// with no separator, so any gap before it has to be part of its own text.
std::string ProcessorText(const ProbeFigures& probes) {
    std::string text = Utf8(probes.maker);
    if (!text.empty() && !probes.name.empty()) text += " ";
    return text + Utf8(probes.name) + Utf8(probes.detail);
}

}  // namespace

std::string CheckupPage(const CInfoItem* pRoot, const SmbiosTable& table, const std::string& source,
                        const std::string& memoryJson, const PageFindings& findings) {
    // Passing no dump selects this machine's processor, so the clock is measured for each page
    // built.
    const ProbeFigures probes = CollectProbes(nullptr, "C:\\");
    PageContent content;
    content.title = page_text::kTitle;
    // The probe texts are converted from code page 932, but the source line from the ANSI code
    // page; the two converters are not interchangeable.
    content.header = {
        {page_text::kMachineModel, ModelText(probes)},
        {page_text::kProcessor, ProcessorText(probes)},
        {page_text::kClock, probes.bClock ? std::to_string(probes.nMhz) + " MHz" : page_text::kUnknown},
        {page_text::kTableSource, AnsiToUtf8(source.c_str())},
        {page_text::kCreated, LocalTimeText()},
    };
    // The tree is converted first because the boards and the figures below are both derived from
    // content.tree, not from pRoot.
    content.tree = PageItemOf(pRoot, &Cp932ToUtf8);
    content.boards = SlotMapBoards(content.tree, table);
    content.figures = MemoryFigures(content.tree);
    content.bFindings = findings.bAvailable;
    content.findings = findings.findings;
    // The nested documents are pasted in unquoted, so each must be a complete JSON value. Without
    // findings the "checkup" key is absent rather than null.
    content.dataJson = "{\n  " + JsonDocumentHead(kPageSchema) + ",\n  \"memory\": " + memoryJson +
                       ",\n  \"probes\": " + ProbesJson(probes) +
                       (findings.bAvailable ? ",\n  \"checkup\": " + findings.json : std::string()) + "}\n";
    return RenderPage(content, kMaxMapSockets);
}
