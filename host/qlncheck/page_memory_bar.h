// page_memory_bar.h - the page's memory bar: installed, usable by the system and available
// now, drawn to scale as inline SVG with the module's figures written on the bars.
#pragma once

#include <string>
#include <vector>

#include "host/qlncheck/page_content.h"

// One row per figure, coloured by its role; a figure without a number shows its text in an
// outline. Appended to *pOut.
void AppendMemoryBarHtml(const std::vector<PageFigure>& figures, std::string* pOut);
