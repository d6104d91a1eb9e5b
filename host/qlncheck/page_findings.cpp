// page_findings.cpp - the findings the page shows. The memory check-up routine is not part of
// the library yet: until it is, there are none, and the page leaves their section out.
#include "host/qlncheck/page_findings.h"

PageFindings CollectPageFindings(const HostOptions&) { return PageFindings(); }
