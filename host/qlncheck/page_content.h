// page_content.h - what the check-up page shows, gathered before it is drawn. Every text is
// UTF-8 (the module's code page 932 texts already converted), not yet escaped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One item of the tree, as the page lists it.
struct PageItem {
    std::string name;
    std::string value;
    std::uint32_t dwAttributes = 0;
    std::vector<PageItem> children;
};

// One socket of the slot map, with the module's texts for it.
struct PageSocket {
    std::string name;     // the slot item's name
    std::string locator;
    std::string size;
    std::string type;
    std::string speed;
    std::string kind;     // what tells modules apart by colour
    bool bInstalled = false;  // false: drawn as an empty socket
};

// A system-memory array (or a memory controller): a board outline around its sockets.
struct PageBoard {
    std::string label;
    std::vector<PageSocket> sockets;
};

// One figure of the memory bar: the module's name and text for it, and the figure read from
// that text when it holds one.
struct PageFigure {
    std::string role;  // "installed", "usable" or "available", which gives its colour
    std::string label;
    std::string text;
    bool bKnown = false;
    double dMegabytes = 0;
};

struct PageEvidence {
    std::string name;
    std::string value;
};

// One check-up finding: its key, severity ("info", "advisory", "warning", "critical"), text
// and evidence.
struct PageFinding {
    std::string key;
    std::string severity;
    std::string text;
    std::vector<PageEvidence> evidence;
};

struct PageHeaderLine {
    std::string label;
    std::string value;
};

struct PageContent {
    std::string title;
    std::vector<PageHeaderLine> header;
    std::vector<PageBoard> boards;         // none: the tree has no physical memory
    std::vector<PageFigure> figures;       // installed, usable by the system, available now
    bool bFindings = false;                // the check-up ran: its section is drawn
    std::vector<PageFinding> findings;
    PageItem tree;
    std::string dataJson;                  // the document embedded in the page
};
