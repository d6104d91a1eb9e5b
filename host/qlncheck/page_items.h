// page_items.h - the page's content read from the module's tree and the table the host
// served: the tree in UTF-8, the boards of the slot map and the figures of the memory bar.
#pragma once

#include <string>
#include <vector>

#include "host/qlncheck/page_content.h"

class CInfoItem;
class SmbiosTable;

// The conversion of the module's code page 932 texts to UTF-8.
typedef std::string (*TextToUtf8)(const char* pszText);

// The item and its subtree.
PageItem PageItemOf(const CInfoItem* pItem, TextToUtf8 pfnToUtf8);

// The slot map of a memory tree (root "メモリ": the physical item, when there is one, then the
// logical one). Slot items built from memory device records are grouped by the array of each
// device in the table (the system-memory devices taken in the order the module takes them),
// the arrays in table order, a system-memory array without devices as an empty board; slot
// items built from controller records by their controller item. A tree that fits neither
// gives one board of the physical item's slots. No physical item: no boards.
std::vector<PageBoard> SlotMapBoards(const PageItem& root, const SmbiosTable& table);

// The memory bar's figures: installed (the physical item's total, when there is one), usable
// by the system and available now (the first two children of the logical item).
std::vector<PageFigure> MemoryFigures(const PageItem& root);

// A figure of the form the tree writes ("512.00 MB", "768 MB"): true with the number.
bool ParseMegabytes(const std::string& text, double* pdMegabytes);
