// report_output.cpp - the text report of an item tree.
#include "host/qlncheck/report_output.h"

#include "framework/collections.h"
#include "host/qlncheck/text_output.h"
#include "items/item_report.h"

// Lets RenderItemReport fill a line array, then joins the lines in order and closes each with
// '\n', so an empty array gives an empty string.
std::string ItemTreeReport(const CInfoItem* pRoot, int nWidth, bool bUtf8) {
    CStringArray lines;
    RenderItemReport(pRoot, lines, nWidth, 0);
    std::string out;
    for (int i = 0; i < lines.GetSize(); ++i) {
        out += bUtf8 ? Cp932ToUtf8(lines[i]) : std::string(lines[i]);
        out += '\n';
    }
    return out;
}
