// report_output.h - the item tree as the module's own text report.
#pragma once

#include <string>

class CInfoItem;

// RenderItemReport of the tree at the given width, one line end per line; UTF-8, or the
// report's code page 932 bytes when bUtf8 is false.
std::string ItemTreeReport(const CInfoItem* pRoot, int nWidth, bool bUtf8);
