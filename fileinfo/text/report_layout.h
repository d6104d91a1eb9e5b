// report_layout.h - laying out label-and-value entries and centred lines of text reports.
//
// Widths and lengths count bytes; a double-byte character is never cut in two. Null text
// pointers count as empty texts.
#pragma once

#include "framework/collections.h"

// Appends the entry to the lines: "label: value", the value cut into segments so that each
// line stays within nWidth - 1 columns, continuation lines indented under the label (at most
// 60 blanks), the colons one below the other. A label of nWidth bytes or more is first split
// with SplitByWidth, its leading pieces becoming lines of their own. A carriage return and
// line feed pair in the value is shown as a backslash and "n"; with bEscape set, a backslash
// and "n" in the value starts a new line and two backslashes stand for one. When the label
// leaves no room for a segment, each segment holds one whole character.
void FormatLabelLines(CStringArray& lines, const char* pszValue, const char* pszLabel, int nWidth, int bEscape);

// Empties the list, then cuts the text into pieces of at most nWidth - 1 bytes (a width below
// 3 counts as 3), never inside a double-byte character; every piece holds at least one whole
// character. Pieces are not trimmed; an empty text gives none. Returns the number of pieces.
int SplitByWidth(CStringArray& pieces, const char* pszText, int nWidth);
int SplitByWidth(CStringList& pieces, const char* pszText, int nWidth);

// The text centred in 79 columns: (79 - length) / 2 blanks before it when that is positive.
// Returns the length of what the buffer then holds (0 for a null buffer or a size of 0 or
// below, which receive nothing).
int CenterText(const char* pszText, char* pszBuffer, int nSize);
