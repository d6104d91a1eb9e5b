// html_text.h - texts placed in HTML: escaped so that no text becomes markup, and JSON made
// safe to stand inside a script element.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>

// A UTF-8 text as HTML element content or a quoted attribute value. & < > " ' become
// character references; control characters become numeric references (so that a carriage
// return is not turned into a line feed by the parser); bytes that do not form UTF-8 become
// U+FFFD. The result reads back as the same characters the JSON form of the text holds.
std::string HtmlText(const std::string& utf8);
// The same, appended to *pOut (a page is built of many; each its own string would cost more
// than the escaping).
void AppendHtmlText(const std::string& utf8, std::string* pOut);
// HtmlText(ShortenedText(utf8, nMaxChars)), appended to *pOut without the shortened copy.
void AppendShortenedHtmlText(const std::string& utf8, size_t nMaxChars, std::string* pOut);
// A string literal appended to *pOut: its length is known where it is written, so nothing
// counts its bytes.
template <size_t N>
inline void AppendLiteral(const char (&szLiteral)[N], std::string* pOut) {
    pOut->append(szLiteral, N - 1);
}
// A whole number in decimal appended to *pOut, as std::to_string writes it, without a string
// of its own.
inline void AppendNumber(long long n, std::string* pOut) {
    char sz[24];
    pOut->append(sz, static_cast<size_t>(std::to_chars(sz, sz + sizeof sz, n).ptr - sz));
}

// A JSON document to place inside <script type="application/json">: every '<' becomes \u003c
// (and '>' and '&' \u003e and \u0026), so that no "</script" or "<!--" can occur and every
// '<' and '>' of the page is markup. They stand only inside JSON strings, where the escape
// means the same character.
std::string ScriptSafeJson(const std::string& json);
// The same, appended to *pOut.
void AppendScriptSafeJson(const std::string& json, std::string* pOut);

// The first nMaxChars characters of a UTF-8 text, with "…" when it was longer.
std::string ShortenedText(const std::string& utf8, size_t nMaxChars);
