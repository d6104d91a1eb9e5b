// host_output.h - how the stand-in host answers: its output on stdout, one line on stderr for
// what went wrong, and the exit statuses.
#pragma once

#include <string>

enum HostExitStatus {
    kExitSuccess = 0,
    kExitFailure = 1,   // the module cannot be loaded, an archive or page cannot be written
    kExitBadInput = 2,  // a bad file or argument
};

// The text on stdout as it is (bytes, no line end added), flushed.
void PrintOutput(const std::string& text);

// "qlncheck: LINE" on stderr, after whatever stdout holds so far.
void SayLine(const std::string& line);
