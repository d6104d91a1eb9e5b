// page_memory_bar.cpp - drawing the figures of the memory bar to one scale.
#include "host/qlncheck/page_memory_bar.h"

#include "host/qlncheck/html_text.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/page_texts.h"

namespace {

const int kWidth = 984;
const int kRowHeight = 40;
const int kBarLeft = 270;
const int kBarRoom = 690;     // the largest figure's length
const int kBarHeight = 28;
const int kTextInside = 150;  // a bar at least this long holds its figure, a shorter one is followed by it

std::string N(long long n) { return std::to_string(n); }

}  // namespace

std::string MemoryBarHtml(const std::vector<PageFigure>& figures) {
    double dLargest = 0;
    for (const PageFigure& figure : figures)
        if (figure.bKnown && figure.dMegabytes > dLargest) dLargest = figure.dMegabytes;
    const int nHeight = static_cast<int>(figures.size()) * kRowHeight + 4;
    std::string out = "<svg class=\"memory-bar\" role=\"img\" width=\"" + N(kWidth) + "\" height=\"" + N(nHeight) +
                      "\" viewBox=\"0 0 " + N(kWidth) + " " + N(nHeight) + "\"><title>" + page_text::kMemoryBar +
                      "</title>";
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
        AppendLiteral("><text class=\"label\" x=\"0\" y=\"", &out);
        AppendNumber(nTextY, &out);
        AppendLiteral("\">", &out);
        AppendShortenedHtmlText(figure.label, 40, &out);
        AppendLiteral("</text>", &out);
        int nLength = 0;
        if (figure.bKnown && dLargest > 0) {
            nLength = static_cast<int>(figure.dMegabytes / dLargest * kBarRoom + 0.5);
            if (nLength < 2 && figure.dMegabytes > 0) nLength = 2;
        }
        int nTextX = kBarLeft + 8;
        if (figure.bKnown) {
            out += "<rect class=\"bar\" x=\"" + N(kBarLeft) + "\" y=\"" + N(nTop) + "\" width=\"" + N(nLength) +
                   "\" height=\"" + N(kBarHeight) + "\" rx=\"4\"/>";
            if (nLength < kTextInside) nTextX = kBarLeft + nLength + 8;
        } else {
            out += "<rect class=\"bar unknown\" x=\"" + N(kBarLeft) + "\" y=\"" + N(nTop) + "\" width=\"" +
                   N(kBarRoom) + "\" height=\"" + N(kBarHeight) + "\" rx=\"4\"/>";
        }
        AppendLiteral("<text class=\"amount\" x=\"", &out);
        AppendNumber(nTextX, &out);
        AppendLiteral("\" y=\"", &out);
        AppendNumber(nTextY, &out);
        AppendLiteral("\">", &out);
        AppendShortenedHtmlText(figure.text, 40, &out);
        AppendLiteral("</text></g>", &out);
    }
    AppendLiteral("</svg>", &out);
    return out;
}
