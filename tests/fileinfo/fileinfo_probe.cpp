// fileinfo_probe.cpp - reads Windows paths from stdin, one a line, and writes for each the
// stand-in host's JSON view of the file: the input of the PE reader comparison.
#include <iostream>
#include <string>

#include "host/qlncheck/file_view.h"

int main() {
    std::string path;
    while (std::getline(std::cin, path)) {
        if (!path.empty() && path.back() == '\r') path.pop_back();
        if (path.empty()) continue;
        std::cout << FileInfoJson(path) << std::flush;
    }
    return 0;
}
