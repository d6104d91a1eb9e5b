// reg_path.cpp - key path comparison, by path elements.
#include "fileinfo/reg_path.h"

#include <string>
#include <vector>

#include "framework/mbcs.h"

namespace {

// The path's elements in upper case (ASCII letters; double-byte characters kept whole).
std::vector<std::string> Elements(const char* pszPath) {
    std::vector<std::string> elements;
    std::string element;
    for (const char* p = pszPath != nullptr ? pszPath : ""; *p != '\0';) {
        const int n = AnsiCharLength(p);
        // The length test keeps a double-byte character whose second byte equals a backslash from
        // splitting an element.
        if (n == 1 && *p == '\\') {
            // Skipping empty elements makes "\a\\b\" yield just "A" and "B".
            if (!element.empty()) elements.push_back(element);
            element.clear();
        } else if (n == 1 && *p >= 'a' && *p <= 'z') {
            element += static_cast<char>(*p - 'a' + 'A');
        } else {
            element.append(p, static_cast<size_t>(n));
        }
        p += n;
    }
    if (!element.empty()) elements.push_back(element);
    return elements;
}

}  // namespace

bool IsRegPathAtOrBelow(const char* pszPath, const char* pszBase) {
    const std::vector<std::string> path = Elements(pszPath);
    const std::vector<std::string> base = Elements(pszBase);
    // This also keeps path[i] in range below. An empty or null base has no elements, so every path
    // passes.
    if (path.size() < base.size()) return false;
    // Whole elements are compared, so "Soft\Foobar" is not below "Soft\Foo".
    for (size_t i = 0; i < base.size(); ++i)
        if (path[i] != base[i]) return false;
    return true;
}
