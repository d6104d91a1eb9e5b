// page_html.cpp - the document around the page's parts: head and style, header, findings,
// tree and the embedded data.
#include "host/qlncheck/page_html.h"

#include "host/qlncheck/html_text.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/page_memory_bar.h"
#include "host/qlncheck/page_slot_map.h"
#include "host/qlncheck/page_texts.h"

namespace {

// No fonts, images or scripts are fetched, and none could run: the policy forbids them all
// even if something on the page asked.
const char kHead[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"ja\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// The selectors match class names written in this file and by the slot map and memory bar code, so
// a class renamed there must be renamed here too. The bar and legend colours that depend on a role
// come from here, while a module's fill colour is an attribute of its own rect.
const char kStyle[] =
    "<style>\n"
    "body{margin:0;padding:24px 32px 32px;font-family:\"Noto Sans CJK JP\",\"Noto Sans JP\",\"Yu Gothic\",Meiryo,"
    "sans-serif;font-size:14px;color:#1d2733;background:#f6f8fb}\n"
    "h1{font-size:24px;margin:0 0 12px}\n"
    "h2{font-size:18px;margin:28px 0 10px;padding-bottom:4px;border-bottom:2px solid #c9d3e0}\n"
    "dl.summary{display:grid;grid-template-columns:max-content 1fr;gap:4px 16px;margin:0}\n"
    "dl.summary dt{font-weight:bold;color:#44546a}dl.summary dd{margin:0;overflow-wrap:anywhere}\n"
    "svg.slot-map,svg.memory-bar{display:block;max-width:100%;height:auto}\n"
    ".board .outline{fill:#e4ecd9;stroke:#4f6b3a;stroke-width:2}\n"
    ".board-label{font-size:15px;font-weight:bold;fill:#2f4424}\n"
    ".socket text{font-size:12px;fill:#1d2733}.socket .slot-name{font-weight:bold}\n"
    "rect.module{stroke:#3d4f66;stroke-width:1.5}\n"
    "rect.vacant{fill:#ffffff;fill-opacity:.6;stroke:#7a8699;stroke-width:1.5;stroke-dasharray:6 4}\n"
    "text.note{font-size:13px;fill:#5b6675}p.note{color:#5b6675}\n"
    "ul.legend{list-style:none;display:flex;flex-wrap:wrap;gap:6px 18px;padding:0;margin:10px 0}\n"
    "ul.legend li{display:flex;align-items:center;gap:6px}\n"
    ".figure .label,.figure .amount{font-size:14px;fill:#1d2733}.figure .amount{font-weight:bold}\n"
    "rect.bar{fill:#9aa5b4}.installed rect.bar{fill:#6f9fd8}.usable rect.bar{fill:#72bf7f}"
    ".available rect.bar{fill:#eaa95a}\n"
    "rect.bar.unknown{fill:none;stroke:#9aa5b4;stroke-dasharray:6 4}\n"
    "ol.findings{list-style:none;padding:0;margin:0}\n"
    "li.finding{background:#fff;border:1px solid #d5dce6;border-radius:6px;padding:8px 12px;margin:0 0 8px}\n"
    ".badge{display:inline-block;min-width:3em;text-align:center;border-radius:4px;padding:1px 8px;margin-right:10px;"
    "font-weight:bold;color:#fff;background:#5b6675}\n"
    ".badge.info{background:#3f7fc4}.badge.advisory{background:#b58a12}.badge.warning{background:#d06a1f}"
    ".badge.critical{background:#c0392b}\n"
    "ul.evidence{margin:6px 0 0;padding-left:22px;color:#44546a}\n"
    "ul.tree,ul.tree ul{list-style:none;margin:0;padding-left:20px}ul.tree{padding-left:0}\n"
    "ul.tree li{margin:2px 0;overflow-wrap:anywhere}ul.tree summary{cursor:pointer}\n"
    "span.value{margin-left:.8em;color:#2b5f9e}span.value:empty{display:none}\n"
    "</style>\n";

// The comparison is exact and case-sensitive. A null result tells AppendBadge that the severity is
// unknown, so a new severity needs a line here and a .badge rule in kStyle.
const char* SeverityLabel(const std::string& severity) {
    if (severity == "info") return page_text::kSeverityInfo;
    if (severity == "advisory") return page_text::kSeverityAdvisory;
    if (severity == "warning") return page_text::kSeverityWarning;
    if (severity == "critical") return page_text::kSeverityCritical;
    return nullptr;
}

// A name and a value, between the literal before them (ending in the name's opening) and the
// one after: the page's many items are a handful of appends each, so neighbouring literals
// are passed in as one.
template <size_t nBefore, size_t nAfter>
void AppendNameValueBetween(const char (&szBefore)[nBefore], const std::string& name, const std::string& value,
                            const char (&szAfter)[nAfter], std::string* pOut) {
    // szBefore must leave a span open, since the next literal closes it and opens the value's
    // span, which szAfter must close in turn. An empty value still writes its span; the style's
    // span.value:empty rule hides it.
    AppendLiteral(szBefore, pOut);
    AppendHtmlText(name, pOut);
    AppendLiteral("</span><span class=\"value\">", pOut);
    AppendHtmlText(value, pOut);
    AppendLiteral(szAfter, pOut);
}

// Items with children are <details>, open for the root and its children; leaves plain items.
void AppendItem(const PageItem& item, int nDepth, std::string* pOut) {
    AppendLiteral("<li class=\"item\" data-attributes=\"", pOut);
    AppendNumber(item.dwAttributes, pOut);
    // A leaf closes its own <li> here, because without children there is nothing to fold.
    if (item.children.empty()) {
        AppendNameValueBetween("\"><span class=\"name\">", item.name, item.value, "</span></li>\n", pOut);
        return;
    }
    // RenderPage starts the root at depth 0, so depths 0 and 1 are open and everything from depth
    // 2 down starts folded. The two branches differ only in the open attribute.
    if (nDepth < 2)
        AppendNameValueBetween("\"><details open><summary><span class=\"name\">", item.name, item.value,
                               "</span></summary>\n<ul>\n", pOut);
    else
        AppendNameValueBetween("\"><details><summary><span class=\"name\">", item.name, item.value,
                               "</span></summary>\n<ul>\n", pOut);
    // Each child appends its complete <li> inside the <ul> opened above, so the nesting of the
    // markup follows the recursion. The closing tags below must mirror that opening in reverse
    // order.
    for (const PageItem& child : item.children) AppendItem(child, nDepth + 1, pOut);
    AppendLiteral("</ul></details></li>\n", pOut);
}

// A finding's badge: the label of a known severity, classed by it; an unknown severity is
// shown as it stands, without a class.
void AppendBadge(const std::string& severity, std::string* pOut) {
    const char* pszLabel = SeverityLabel(severity);
    AppendLiteral("<span class=\"badge ", pOut);
    // Without a known label the class stays plain "badge", which keeps the grey background of the
    // style's base rule.
    if (pszLabel != nullptr) AppendHtmlText(severity, pOut);
    AppendLiteral("\">", pOut);
    AppendHtmlText(pszLabel != nullptr ? std::string(pszLabel) : severity, pOut);
    AppendLiteral("</span>", pOut);
}

void AppendFindings(const std::vector<PageFinding>& findings, std::string* pOut) {
    // This is the case of a check-up that found nothing. A page without a check-up never gets
    // here, since RenderPage then leaves out the whole section.
    if (findings.empty()) {
        AppendLiteral("<p class=\"note\">", pOut);
        AppendLiteral(page_text::kNoFindings, pOut);
        AppendLiteral("</p>\n", pOut);
        return;
    }
    AppendLiteral("<ol class=\"findings\">\n", pOut);
    // The findings keep the order of the vector; nothing is sorted here. The key and the severity
    // also go into data attributes, in the form they came in, apart from the translated label in
    // the badge.
    for (const PageFinding& finding : findings) {
        AppendLiteral("<li class=\"finding\" data-key=\"", pOut);
        AppendHtmlText(finding.key, pOut);
        AppendLiteral("\" data-severity=\"", pOut);
        AppendHtmlText(finding.severity, pOut);
        AppendLiteral("\">", pOut);
        AppendBadge(finding.severity, pOut);
        AppendLiteral("<span class=\"text\">", pOut);
        AppendHtmlText(finding.text, pOut);
        AppendLiteral("</span>", pOut);
        // The list is left out when there is no evidence, so that no empty <ul> with its margin
        // appears.
        if (!finding.evidence.empty()) {
            AppendLiteral("<ul class=\"evidence\">", pOut);
            for (const PageEvidence& evidence : finding.evidence)
                AppendNameValueBetween("<li><span class=\"name\">", evidence.name, evidence.value, "</span></li>", pOut);
            AppendLiteral("</ul>", pOut);
        }
        AppendLiteral("</li>\n", pOut);
    }
    AppendLiteral("</ol>\n", pOut);
}

// The item and every item below it.
size_t ItemCount(const PageItem& item) {
    size_t n = 1;
    for (const PageItem& child : item.children) n += ItemCount(child);
    return n;
}

// About what the page will take, so that it is laid out in one allocation: the head and
// style, and a few hundred bytes for each item and socket with its texts.
size_t PageSizeEstimate(const PageContent& content) {
    // This walks the whole tree once before rendering. With 100 items and 8 sockets the sum is
    // 4096 + 19200 + 8192 = 31488 bytes, plus head, style and twice the JSON. It need not be
    // exact: the string still grows if the page turns out longer.
    const size_t nItems = ItemCount(content.tree);
    size_t nSockets = 0;
    for (const PageBoard& board : content.boards) nSockets += board.sockets.size();
    return sizeof kHead + sizeof kStyle + 4096 + 192 * nItems + 1024 * nSockets + 2 * content.dataJson.size();
}

}  // namespace

// Every part is appended to one string in document order, so each helper must leave its markup
// balanced. The section ids are fixed names, and the parts between them come from the slot map,
// the memory bar, AppendFindings and AppendItem.
std::string RenderPage(const PageContent& content, size_t nMaxMapSockets) {
    std::string out;
    out.reserve(PageSizeEstimate(content));
    // The charset declaration is in kHead and so comes before the first text taken from the
    // content; HTML wants it within the first 1024 bytes.
    AppendLiteral(kHead, &out);
    AppendLiteral("<meta name=\"generator\" content=\"", &out);
    AppendHtmlText(std::string(kToolName) + " " + ToolVersion(), &out);
    AppendLiteral("\">\n<title>", &out);
    AppendHtmlText(content.title, &out);
    AppendLiteral("</title>\n", &out);
    AppendLiteral(kStyle, &out);
    AppendLiteral("</head>\n<body>\n", &out);

    AppendLiteral("<header id=\"summary\">\n<h1>", &out);
    AppendHtmlText(content.title, &out);
    AppendLiteral("</h1>\n<dl class=\"summary\">\n", &out);
    for (const PageHeaderLine& line : content.header) {
        AppendLiteral("<dt>", &out);
        AppendHtmlText(line.label, &out);
        AppendLiteral("</dt><dd>", &out);
        AppendHtmlText(line.value, &out);
        AppendLiteral("</dd>\n", &out);
    }
    AppendLiteral("</dl>\n</header>\n", &out);

    AppendLiteral("<section id=\"slot-map\">\n<h2>", &out);
    AppendLiteral(page_text::kSlotMap, &out);
    AppendLiteral("</h2>\n", &out);
    // The limit applies to the drawing alone. The tree further down still holds every item,
    // including sockets the map leaves out.
    AppendSlotMapHtml(content.boards, nMaxMapSockets, &out);
    AppendLiteral("\n</section>\n<section id=\"memory\">\n<h2>", &out);
    AppendLiteral(page_text::kMemoryBar, &out);
    AppendLiteral("</h2>\n", &out);
    AppendMemoryBarHtml(content.figures, &out);
    AppendLiteral("\n</section>\n", &out);
    // The flag, not the emptiness of the list, decides about the section: true with no findings
    // shows the note that there are none, false shows nothing at all.
    if (content.bFindings) {
        AppendLiteral("<section id=\"findings\">\n<h2>", &out);
        AppendLiteral(page_text::kFindings, &out);
        AppendLiteral("</h2>\n", &out);
        AppendFindings(content.findings, &out);
        AppendLiteral("</section>\n", &out);
    }
    AppendLiteral("<section id=\"tree\">\n<h2>", &out);
    AppendLiteral(page_text::kTree, &out);
    AppendLiteral("</h2>\n<ul class=\"tree\">\n", &out);
    // Depth 0 marks the root, from which AppendItem derives which levels start open.
    AppendItem(content.tree, 0, &out);
    AppendLiteral("</ul>\n</section>\n", &out);

    AppendLiteral("<script type=\"application/json\" id=\"qlnram-data\">", &out);
    // Browsers do not decode character references inside a script element, so AppendHtmlText would
    // corrupt the JSON here. The data needs its own escaping, which keeps it valid JSON and keeps
    // it from ending the element early. With the type application/json the block is data and is
    // not run.
    AppendScriptSafeJson(content.dataJson, &out);
    AppendLiteral("</script>\n</body>\n</html>\n", &out);
    return out;
}
