// page_html.h - the check-up page as one self-contained HTML5 document: inline CSS and SVG,
// no script to run and nothing to fetch, readable with scripting off.
#pragma once

#include <cstddef>
#include <string>

#include "host/qlncheck/page_content.h"

// The page in UTF-8: a header, the slot map (at most nMaxMapSockets sockets drawn), the
// memory bar, the findings when the content has them, the whole tree as nested <details>,
// and the content's JSON in <script type="application/json" id="qlnram-data">. Every text
// of the content is escaped.
std::string RenderPage(const PageContent& content, size_t nMaxMapSockets);
