// page_slot_map.cpp - drawing the boards and sockets of the slot map.
#include "host/qlncheck/page_slot_map.h"

#include <map>

#include "host/qlncheck/html_text.h"
#include "host/qlncheck/page_svg.h"
#include "host/qlncheck/page_texts.h"

namespace {

const int kSocketWidth = 150;
const int kSocketHeight = 104;
const int kGap = 10;
const int kColumns = 6;
const int kPadding = 16;
const int kLabelHeight = 36;
const int kBoardGap = 16;
// 2 * 16 + 6 * 150 + 5 * 10 = 982 units: padding at both sides, six columns and the five gaps
// between them.
const int kBoardWidth = 2 * kPadding + kColumns * kSocketWidth + (kColumns - 1) * kGap;
// The outline starts at x=1 and its stroke is 2 wide, so one unit on each side keeps the stroke
// from being cut off.
const int kMapWidth = kBoardWidth + 2;
const int kEmptyBoardHeight = kLabelHeight + 28;
// A socket shows this much of a text; its tooltip and the tree hold all of it.
const size_t kShownChars = 40;

// Fill colours of the kinds of module, in order of first appearance; past the last they repeat.
const char* const kPalette[] = {"#bcd7f5", "#c3ebbd", "#ffd9ad", "#e5c8f0", "#fff0a0", "#b8ecec", "#f5c2c2", "#d9d9d9"};
// The size follows from the array, so a colour can be added to the palette without changing
// anything else.
const size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

std::string N(long long n) { return std::to_string(n); }

// The kinds of the drawn sockets, numbered in order of first appearance.
class Kinds {
public:
    // The number given to a kind never changes afterwards. It selects the colour in AppendSocket
    // and is the kind's position in InOrder, which is how the legend arrives at the same colour.
    size_t IndexOf(const std::string& kind) {
        const auto found = m_index.find(kind);
        if (found != m_index.end()) return found->second;
        m_index.emplace(kind, m_order.size());
        m_order.push_back(kind);
        return m_order.size() - 1;
    }
    const std::vector<std::string>& InOrder() const { return m_order; }

private:
    // The map finds a kind's number and the vector finds the kind of a number. Both must grow
    // together, with m_index[m_order[i]] == i.
    std::map<std::string, size_t> m_index;
    std::vector<std::string> m_order;
};

// Rounds up to whole rows: 6 sockets take one row, 7 take two, 0 take none.
int RowsFor(size_t nSockets) { return static_cast<int>((nSockets + kColumns - 1) / kColumns); }

// Seven sockets take two rows: 36 + 2 * 104 + 10 + 16 = 270. A board without drawn sockets gets a
// fixed height, with room for a line of text under its label.
int BoardHeight(size_t nSockets) {
    if (nSockets == 0) return kEmptyBoardHeight;
    const int nRows = RowsFor(nSockets);
    return kLabelHeight + nRows * kSocketHeight + (nRows - 1) * kGap + kPadding;
}

// The opening of one text line of a socket: its class and its height in the socket.
template <size_t nClass>
std::string TextOpening(const char (&szClass)[nClass], int nY) {
    std::string opening;
    AppendTextOpening(szClass, 8, nY, &opening);
    return opening;
}

// One socket as a nested SVG element, which clips what does not fit. What lies between its
// texts is the same for every socket, so it is put together once.
void AppendSocket(const PageSocket& socket, int nX, int nY, Kinds* pKinds, std::string* pOut) {
    static const std::string kSize = "\" width=\"" + N(kSocketWidth) + "\" height=\"" + N(kSocketHeight) + "\">";
    static const std::string kBox = "x=\"1\" y=\"1\" width=\"" + N(kSocketWidth - 2) + "\" height=\"" +
                                    N(kSocketHeight - 2) + "\" rx=\"5\"";
    static const std::string kSizeAndTitle = kSize + "<title>";
    static const std::string kModule = "</title><rect class=\"module\" " + kBox + " fill=\"";
    static const std::string kVacant = "</title><rect class=\"vacant\" " + kBox + "/>";
    // The order here must match apTexts below, as both are indexed by the same i. The baselines
    // are 19 units apart, so five lines end at 95 within the socket's height of 104.
    static const std::string kLineOpenings[] = {TextOpening("slot-name", 19), TextOpening("locator", 38),
                                                TextOpening("size", 57), TextOpening("type", 76),
                                                TextOpening("speed", 95)};
    if (socket.bInstalled)
        AppendLiteral("<svg class=\"socket installed\" x=\"", pOut);
    else
        AppendLiteral("<svg class=\"socket empty\" x=\"", pOut);
    AppendNumber(nX, pOut);
    AppendLiteral("\" y=\"", pOut);
    AppendNumber(nY, pOut);
    *pOut += kSizeAndTitle;
    const std::string* const apTexts[] = {&socket.name, &socket.locator, &socket.size, &socket.type, &socket.speed};
    // The <title> element is the socket's tooltip, with the five texts in full, one to a line. An
    // empty text still takes its line.
    for (const std::string* pText : apTexts) {
        if (pText != apTexts[0]) *pOut += '\n';
        AppendHtmlText(*pText, pOut);
    }
    // Only an installed socket asks for a kind, so the legend never lists one for the empty
    // sockets. The first socket of a kind registers it here, which makes the drawing order decide
    // the colours.
    if (socket.bInstalled) {
        *pOut += kModule;
        *pOut += kPalette[pKinds->IndexOf(socket.kind) % kPaletteSize];
        AppendLiteral("\"/>", pOut);
    } else {
        *pOut += kVacant;
    }
    for (size_t i = 0; i < sizeof apTexts / sizeof apTexts[0]; ++i) {
        *pOut += kLineOpenings[i];
        AppendShortenedHtmlText(*apTexts[i], kShownChars, pOut);
        AppendLiteral("</text>", pOut);
    }
    AppendLiteral("</svg>", pOut);
}

// Must run after the sockets are drawn, since kinds is filled by that. Entry i uses the same
// palette index as the sockets of kind i; a ninth kind repeats the first of the eight colours.
void AppendLegend(const Kinds& kinds, bool bEmpty, std::string* pOut) {
    AppendLiteral("<ul class=\"legend\">", pOut);
    for (size_t i = 0; i < kinds.InOrder().size(); ++i) {
        const std::string& kind = kinds.InOrder()[i];
        AppendLiteral("<li><svg width=\"20\" height=\"14\" aria-hidden=\"true\"><rect class=\"module\" x=\"1\" "
                      "y=\"1\" width=\"18\" height=\"12\" rx=\"2\" fill=\"",
                      pOut);
        *pOut += kPalette[i % kPaletteSize];
        AppendLiteral("\"/></svg><span class=\"kind\">", pOut);
        // An installed socket can have an empty kind when the tree gives neither type nor form; it
        // still needs a readable legend entry.
        if (kind.empty())
            AppendLiteral(page_text::kUnknownKind, pOut);
        else
            AppendHtmlText(kind, pOut);
        AppendLiteral("</span></li>", pOut);
    }
    if (bEmpty) {
        AppendLiteral("<li><svg width=\"20\" height=\"14\" aria-hidden=\"true\"><rect class=\"vacant\" x=\"1\" "
                      "y=\"1\" width=\"18\" height=\"12\" rx=\"2\"/></svg><span class=\"kind\">",
                      pOut);
        AppendLiteral(page_text::kEmptySocket, pOut);
        AppendLiteral("</span></li>", pOut);
    }
    AppendLiteral("</ul>", pOut);
}

}  // namespace

// The work takes two passes, because the SVG's opening tag needs the total height: first the
// number of sockets drawn per board and the heights, then the drawing with those same numbers.
void AppendSlotMapHtml(const std::vector<PageBoard>& boards, size_t nMaxSockets, std::string* pOut) {
    std::string& out = *pOut;
    if (boards.empty()) {
        AppendLiteral("<p class=\"note\">", &out);
        AppendLiteral(page_text::kNoSlots, &out);
        AppendLiteral("</p>", &out);
        return;
    }

    // The boards and sockets that fit under the limit, in order.
    size_t nTotal = 0;
    for (const PageBoard& board : boards) nTotal += board.sockets.size();
    std::vector<size_t> shown;  // sockets drawn of each board
    size_t nLeft = nMaxSockets;
    for (const PageBoard& board : boards) {
        // With a limit of 10 and boards of 8, 8 and 4 sockets, shown becomes 8 and 2 and the third
        // board is dropped. The second condition keeps the first board even at a limit of 0.
        if (nLeft == 0 && !shown.empty()) break;
        const size_t nShown = board.sockets.size() < nLeft ? board.sockets.size() : nLeft;
        shown.push_back(nShown);
        nLeft -= nShown;
    }
    int nHeight = 0;
    // This sum must agree with the way nTop advances below. For 8 and 2 drawn sockets it is 270 +
    // 16 + 156, and the 2 units added afterwards leave room for the outline's stroke.
    for (size_t i = 0; i < shown.size(); ++i) nHeight += BoardHeight(shown[i]) + (i > 0 ? kBoardGap : 0);
    nHeight += 2;

    AppendSvgOpening("slot-map", kMapWidth, nHeight, page_text::kSlotMap, &out);
    Kinds kinds;
    bool bEmpty = false;
    size_t nDrawn = 0;
    int nTop = 1;
    for (size_t b = 0; b < shown.size(); ++b) {
        const PageBoard& board = boards[b];
        const int nBoardHeight = BoardHeight(shown[b]);
        AppendLiteral("<g class=\"board\"><rect class=\"outline\" x=\"1\" y=\"", &out);
        AppendNumber(nTop, &out);
        AppendLiteral("\" width=\"", &out);
        AppendNumber(kBoardWidth, &out);
        AppendLiteral("\" height=\"", &out);
        AppendNumber(nBoardHeight, &out);
        AppendLiteral("\" rx=\"10\"/>", &out);
        AppendTextOpening("board-label", kPadding, nTop + 24, &out);
        AppendShortenedHtmlText(board.label, 120, &out);
        AppendLiteral("</text>", &out);
        // The test is on the board's own sockets, not on the number drawn, so a board whose
        // sockets were cut by the limit does not claim to have none.
        if (board.sockets.empty()) {
            AppendTextOpening("note", kPadding, nTop + 52, &out);
            AppendLiteral(page_text::kNoSockets, &out);
            AppendLiteral("</text>", &out);
        }
        for (size_t s = 0; s < shown[b]; ++s) {
            // Sockets fill the rows from left to right. Socket 7 is in column 1 of row 1: on the
            // first board nX is 1 + 16 + 160 = 177 and nY is 1 + 36 + 114 = 151.
            const int nX = 1 + kPadding + static_cast<int>(s % kColumns) * (kSocketWidth + kGap);
            const int nY = nTop + kLabelHeight + static_cast<int>(s / kColumns) * (kSocketHeight + kGap);
            AppendSocket(board.sockets[s], nX, nY, &kinds, &out);
            bEmpty = bEmpty || !board.sockets[s].bInstalled;
            ++nDrawn;
        }
        AppendLiteral("</g>", &out);
        nTop += nBoardHeight + kBoardGap;
    }
    AppendLiteral("</svg>", &out);
    AppendLegend(kinds, bEmpty, &out);
    // The note gives the number of sockets left out, those of dropped boards included: 20 in all
    // with 10 drawn gives 10.
    if (nDrawn < nTotal) {
        AppendLiteral("<p class=\"note more-sockets\">", &out);
        AppendLiteral(page_text::kMoreSocketsBefore, &out);
        AppendLiteral("<span class=\"count\">", &out);
        AppendNumber(static_cast<long long>(nTotal - nDrawn), &out);
        AppendLiteral("</span>", &out);
        AppendLiteral(page_text::kMoreSocketsAfter, &out);
        AppendLiteral("</p>", &out);
    }
}
