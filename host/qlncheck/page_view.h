// page_view.h - the check-up page of one request: the module's tree, the table the host
// served, this machine's probes and the findings.
#pragma once

#include <string>

class CInfoItem;
class SmbiosTable;
struct PageFindings;

// The page's HTML. source describes the table as the host names it; memoryJson is the memory
// view's document of the same tree, which the page's data holds with the probes' document and
// the findings'.
std::string CheckupPage(const CInfoItem* pRoot, const SmbiosTable& table, const std::string& source,
                        const std::string& memoryJson, const PageFindings& findings);
