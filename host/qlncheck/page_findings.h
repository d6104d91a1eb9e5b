// page_findings.h - the check-up findings of the page: what its findings section shows and
// the check-up's JSON document that its data holds beside the tree.
#pragma once

#include <string>
#include <vector>

#include "host/qlncheck/page_content.h"

struct HostOptions;

struct PageFindings {
    bool bAvailable = false;            // false: no findings section, no "checkup" in the data
    std::vector<PageFinding> findings;  // most severe first, texts in UTF-8
    std::string json;                   // the document --checkup --json prints
};

// The findings on the table the host serves now (its services are installed while this runs),
// with the system's figures as the options give them.
PageFindings CollectPageFindings(const HostOptions& options);
