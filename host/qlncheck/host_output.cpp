// host_output.cpp - the stand-in host's stdout and stderr.
#include "host/qlncheck/host_output.h"

#include <cstdio>

void PrintOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void SayLine(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "qlncheck: %s\n", line.c_str());
    std::fflush(stderr);
}
