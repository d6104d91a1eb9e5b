// page_slot_map.h - the page's slot map: each board an outline around its sockets in record
// order, drawn as inline SVG, with a legend of the kinds of module.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/qlncheck/page_content.h"

// The sockets a map draws at most; a line below it counts the others.
const size_t kMaxMapSockets = 1024;

// The body of the map's section: the SVG, the legend and, when sockets were left out, the
// line that says how many; or one line saying that there are no slot records. Appended to
// *pOut.
void AppendSlotMapHtml(const std::vector<PageBoard>& boards, size_t nMaxSockets, std::string* pOut);
