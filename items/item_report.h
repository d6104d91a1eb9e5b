// item_report.h - an item tree rendered as an indented, bulleted plain-text report.
#pragma once

#include "framework/collections.h"
#include "framework/string.h"
#include "items/info_item.h"

// The item's label (the fixed label of a label code "&#01&" to "&#32&" that makes up its
// whole name, else its name with phrase tokens expanded) and its value with phrase tokens
// expanded. A null item gives two empty texts.
void GetReportLabel(const CInfoItem* pItem, CString& strLabel, CString& strValue);

// Appends the lines of the item and of its whole subtree: each heading indented by
// 6 + 2 x depth blanks under a bullet, a leaf's value on lines of its own, everything wrapped
// to nWidth by FormatLabelLines. nDepth is 0 for the top item; below 0 counts as 0.
void RenderItemReport(const CInfoItem* pItem, CStringArray& lines, int nWidth, int nDepth);
