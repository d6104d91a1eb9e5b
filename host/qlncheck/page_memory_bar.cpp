// page_memory_bar.cpp - drawing the figures of the memory bar to one scale.
#include "host/qlncheck/page_memory_bar.h"

#include "host/qlncheck/html_text.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/page_svg.h"
#include "host/qlncheck/page_texts.h"

namespace {

const int kWidth = 984;
const int kRowHeight = 40;
const int kBarLeft = 270;
const int kBarRoom = 690;     // the largest figure's length
const int kBarHeight = 28;
const int kTextInside = 150;  // a bar at least this long holds its figure, a shorter one is followed by it

// The parts of a bar after its top: a known figure's length follows, an unknown figure's
// outline spans the whole room.
void AppendBar(bool bKnown, int nTop, int nLength, std::string* pOut) {
    if (bKnown)
        AppendLiteral("<rect class=\"bar\" x=\"", pOut);
    else
        AppendLiteral("<rect class=\"bar unknown\" x=\"", pOut);
    AppendNumber(kBarLeft, pOut);
    AppendLiteral("\" y=\"", pOut);
    AppendNumber(nTop, pOut);
    AppendLiteral("\" width=\"", pOut);
    AppendNumber(bKnown ? nLength : kBarRoom, pOut);
    AppendLiteral("\" height=\"", pOut);
    AppendNumber(kBarHeight, pOut);
    AppendLiteral("\" rx=\"4\"/>", pOut);
}

}  // namespace

void AppendMemoryBarHtml(const std::vector<PageFigure>& figures, std::string* pOut) {
    std::string& out = *pOut;
    double dLargest = 0;
    for (const PageFigure& figure : figures)
        if (figure.bKnown && figure.dMegabytes > dLargest) dLargest = figure.dMegabytes;
    const int nHeight = static_cast<int>(figures.size()) * kRowHeight + 4;
    AppendSvgOpening("memory-bar", kWidth, nHeight, page_text::kMemoryBar, &out);
    for (size_t i = 0; i < figures.size(); ++i) {
        const PageFigure& figure = figures[i];
        const int nTop = 2 + static_cast<int>(i) * kRowHeight;
        const int nTextY = nTop + 19;
        AppendLiteral("<g class=\"figure ", &out);
        AppendHtmlText(figure.role, &out);
        AppendLiteral("\"", &out);
        if (figure.bKnown) {
            AppendLiteral(" data-mb=\"", &out);
            out += JsonFixed(figure.dMegabytes, 2);
            AppendLiteral("\"", &out);
        }
        AppendLiteral(">", &out);
        AppendTextOpening("label", 0, nTextY, &out);
        AppendShortenedHtmlText(figure.label, 40, &out);
        AppendLiteral("</text>", &out);
        int nLength = 0;
        if (figure.bKnown && dLargest > 0) {
            nLength = static_cast<int>(figure.dMegabytes / dLargest * kBarRoom + 0.5);
            if (nLength < 2 && figure.dMegabytes > 0) nLength = 2;
        }
        int nTextX = kBarLeft + 8;
        AppendBar(figure.bKnown, nTop, nLength, &out);
        if (figure.bKnown && nLength < kTextInside) nTextX = kBarLeft + nLength + 8;
        AppendTextOpening("amount", nTextX, nTextY, &out);
        AppendShortenedHtmlText(figure.text, 40, &out);
        AppendLiteral("</text></g>", &out);
    }
    AppendLiteral("</svg>", &out);
}
