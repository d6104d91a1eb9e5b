// html_text.cpp - escaping texts for HTML and JSON for a script element.
#include "host/qlncheck/html_text.h"

#include <cstdio>

#include "host/qlncheck/json_text.h"

namespace {

// Bytes that stand for themselves in element content and quoted attributes: printable ASCII
// other than & < > " ', and tab and line feed.
bool IsPlainHtmlByte(unsigned char ch) {
    return (ch >= 0x20 && ch < 0x7F && ch != '&' && ch != '<' && ch != '>' && ch != '"' && ch != '\'') ||
           ch == '\t' || ch == '\n';
}

// The bytes [0, nEnd) of utf8, escaped; nEnd is the end of the text or the start of one of
// its characters. Runs of plain bytes are copied in one append each: a page is mostly such
// runs, and a byte appended at a time is most of its cost.
void AppendHtmlRange(const std::string& utf8, size_t nEnd, std::string* pOut) {
    std::string& out = *pOut;
    const char* const pText = utf8.data();
    for (size_t at = 0; at < nEnd;) {
        size_t end = at;
        while (end < nEnd && IsPlainHtmlByte(static_cast<unsigned char>(pText[end]))) ++end;
        out.append(pText + at, end - at);
        at = end;
        if (at == nEnd) break;
        const size_t nLength = Utf8SequenceLength(utf8, at);
        if (nLength == 0) {
            AppendLiteral("\xEF\xBF\xBD", pOut);  // U+FFFD
            ++at;
            continue;
        }
        if (nLength > 1) {
            out.append(pText + at, nLength);
            at += nLength;
            continue;
        }
        const unsigned char ch = static_cast<unsigned char>(pText[at++]);
        switch (ch) {
            case '&': AppendLiteral("&amp;", pOut); break;
            case '<': AppendLiteral("&lt;", pOut); break;
            case '>': AppendLiteral("&gt;", pOut); break;
            case '"': AppendLiteral("&quot;", pOut); break;
            case '\'': AppendLiteral("&#39;", pOut); break;
            default: {
                // A control character: a reference keeps it (NUL, which a C text never
                // holds, would be replaced); raw, a CR would be read as a line feed.
                char sz[8];
                std::snprintf(sz, sizeof sz, "&#x%X;", ch);
                out += sz;
            }
        }
    }
}

// Where the first nMaxChars characters of utf8 end (its size when it has no more).
size_t ShortenedEnd(const std::string& utf8, size_t nMaxChars) {
    size_t at = 0;
    for (size_t nChars = 0; at < utf8.size() && nChars < nMaxChars; ++nChars) {
        const size_t nLength = Utf8SequenceLength(utf8, at);
        at += nLength == 0 ? 1 : nLength;
    }
    return at;
}

const char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

}  // namespace

void AppendHtmlText(const std::string& utf8, std::string* pOut) { AppendHtmlRange(utf8, utf8.size(), pOut); }

void AppendShortenedHtmlText(const std::string& utf8, size_t nMaxChars, std::string* pOut) {
    const size_t nEnd = ShortenedEnd(utf8, nMaxChars);
    AppendHtmlRange(utf8, nEnd, pOut);
    if (nEnd < utf8.size()) AppendLiteral(kEllipsis, pOut);
}

std::string HtmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    AppendHtmlText(utf8, &out);
    return out;
}

void AppendScriptSafeJson(const std::string& json, std::string* pOut) {
    std::string& out = *pOut;
    const char* const pJson = json.data();
    const size_t nSize = json.size();
    for (size_t at = 0; at < nSize;) {
        size_t end = at;
        while (end < nSize && pJson[end] != '<' && pJson[end] != '>' && pJson[end] != '&') ++end;
        out.append(pJson + at, end - at);
        if (end == nSize) break;
        if (pJson[end] == '<')
            AppendLiteral("\\u003c", pOut);
        else if (pJson[end] == '>')
            AppendLiteral("\\u003e", pOut);
        else
            AppendLiteral("\\u0026", pOut);
        at = end + 1;
    }
}

std::string ScriptSafeJson(const std::string& json) {
    std::string out;
    out.reserve(json.size() + 16);
    AppendScriptSafeJson(json, &out);
    return out;
}

std::string ShortenedText(const std::string& utf8, size_t nMaxChars) {
    const size_t nEnd = ShortenedEnd(utf8, nMaxChars);
    return nEnd < utf8.size() ? utf8.substr(0, nEnd) + kEllipsis : utf8;
}
