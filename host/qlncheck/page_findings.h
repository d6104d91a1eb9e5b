// page_findings.h - the check-up findings of the page: what its findings section shows and
// the check-up's JSON document that its data holds beside the tree.
#pragma once

#include <string>
#include <vector>

#include "host/qlncheck/page_content.h"
#include "memory/checkup_facts.h"

struct PageFindings {
    bool bAvailable = false;            // false: no findings section, no "checkup" in the data
    std::vector<PageFinding> findings;  // most severe first, texts in UTF-8
    std::string json;                   // the document --checkup --json prints
};

// The findings of the memory check-up on the table the host serves now, with the system's
// figures of readings (CheckupReadings, checkup_view.h), as --checkup shows them. The
// library's services and display texts must be those of the served table while this runs
// (qlncheck_main.cpp).
PageFindings CollectPageFindings(const MemoryCheckupReadings& readings);
