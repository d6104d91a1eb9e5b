// library_views.h - the stand-in host's views of the module's library routines, called in
// this program: a file's version information, driver items, path macro expansion.
#pragma once

#include <string>

#include "host/qlncheck/host_output.h"

struct HostOptions;

// The driver items of the list under one root item named by the list: indented text (UTF-8,
// or code page 932 bytes when bUtf8 is false) or a JSON document: the head (json_text.h),
// "list", "mode" and "tree", the tree's JSON form.
std::string DriversOutput(const std::string& list, int nMode, bool bJson, bool bUtf8);
// The expansion of the template: the text and a line end, or a JSON document: the head,
// "template", "expansion" and "passes".
std::string ExpandOutput(const std::string& templateText, bool bJson, bool bUtf8);

// Shows the library view the options name on stdout and returns the exit status: success,
// or bad input for a --file path that is no file that can be opened and read (with one line
// on stderr naming the reason).
HostExitStatus ShowLibraryView(const HostOptions& options);
