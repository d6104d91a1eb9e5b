// page_svg.h - the elements that the page's drawings (the slot map and the memory bar) open
// alike, appended in place.
#pragma once

#include <cstddef>
#include <string>

#include "host/qlncheck/html_text.h"

// <svg class="CLASS" role="img" width="W" height="H" viewBox="0 0 W H"><title>TITLE</title>:
// a drawing at its own scale, titled for a screen reader. The class and the title are the
// page's own literals.
template <size_t nClass, size_t nTitle>
inline void AppendSvgOpening(const char (&szClass)[nClass], int nWidth, int nHeight, const char (&szTitle)[nTitle],
                             std::string* pOut) {
    AppendLiteral("<svg class=\"", pOut);
    AppendLiteral(szClass, pOut);
    AppendLiteral("\" role=\"img\" width=\"", pOut);
    AppendNumber(nWidth, pOut);
    AppendLiteral("\" height=\"", pOut);
    AppendNumber(nHeight, pOut);
    AppendLiteral("\" viewBox=\"0 0 ", pOut);
    AppendNumber(nWidth, pOut);
    AppendLiteral(" ", pOut);
    AppendNumber(nHeight, pOut);
    AppendLiteral("\"><title>", pOut);
    AppendLiteral(szTitle, pOut);
    AppendLiteral("</title>", pOut);
}

// <text class="CLASS" x="X" y="Y">: a line of a drawing, its baseline at (X, Y).
template <size_t nClass>
inline void AppendTextOpening(const char (&szClass)[nClass], int nX, int nY, std::string* pOut) {
    AppendLiteral("<text class=\"", pOut);
    AppendLiteral(szClass, pOut);
    AppendLiteral("\" x=\"", pOut);
    AppendNumber(nX, pOut);
    AppendLiteral("\" y=\"", pOut);
    AppendNumber(nY, pOut);
    AppendLiteral("\">", pOut);
}
