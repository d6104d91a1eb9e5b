// html_text.cpp - escaping texts for HTML and JSON for a script element.
#include "host/qlncheck/html_text.h"

#include <cstdio>

#include "host/qlncheck/json_text.h"

std::string HtmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (size_t at = 0; at < utf8.size();) {
        const size_t nLength = Utf8SequenceLength(utf8, at);
        if (nLength == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++at;
            continue;
        }
        if (nLength > 1) {
            out.append(utf8, at, nLength);
            at += nLength;
            continue;
        }
        const unsigned char ch = static_cast<unsigned char>(utf8[at++]);
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '\t':
            case '\n': out += static_cast<char>(ch); break;
            default:
                if (ch < 0x20 || ch == 0x7F) {
                    // A reference keeps the character (NUL, which a C text never holds,
                    // would be replaced); raw, a CR would be read as a line feed.
                    char sz[8];
                    std::snprintf(sz, sizeof sz, "&#x%X;", ch);
                    out += sz;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out;
}

std::string ScriptSafeJson(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (char ch : json) {
        if (ch == '<') {
            out += "\\u003c";
        } else if (ch == '>') {
            out += "\\u003e";
        } else if (ch == '&') {
            out += "\\u0026";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string ShortenedText(const std::string& utf8, size_t nMaxChars) {
    size_t at = 0;
    for (size_t nChars = 0; at < utf8.size(); ++nChars) {
        if (nChars == nMaxChars) return utf8.substr(0, at) + "\xE2\x80\xA6";  // U+2026
        const size_t nLength = Utf8SequenceLength(utf8, at);
        at += nLength == 0 ? 1 : nLength;
    }
    return utf8;
}
