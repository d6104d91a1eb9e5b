// json_text.cpp - quoting, C-locale numbers and the document head of the host's JSON.
#include "host/qlncheck/json_text.h"

#include <cmath>
#include <cstdio>

#include "qlnram_version.h"

// Builds the host's JSON by hand as strings, keeping no state between calls. JsonQuote walks a
// text with Utf8SequenceLength, which measures or rejects one character at a time; the HTML
// escaping uses the same routine, so both replace the same bytes. JsonFixed assembles a number
// from integer digits, and JsonDocumentHead joins a schema name with the tool's name and version.
const char kMemorySchema[] = "qlnram/memory/1";
const char kCheckupSchema[] = "qlnram/checkup/1";
const char kProbesSchema[] = "qlnram/probes/1";
const char kFileSchema[] = "qlnram/file/1";
const char kDriversSchema[] = "qlnram/drivers/1";
const char kExpandSchema[] = "qlnram/expand/1";
const char kPageSchema[] = "qlnram/page/1";

const char kToolName[] = "QLNCHECK.EXE";

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char ch) { return (ch & 0xC0) == 0x80; }

}  // namespace

std::string ToolVersion() {
    return std::to_string(QLNRAM_VERSION_MAJOR) + "." + std::to_string(QLNRAM_VERSION_MINOR) + "." +
           std::to_string(QLNRAM_VERSION_PATCH) + "." + std::to_string(QLNRAM_VERSION_BUILD);
}

// at must be below text.size(): at the end, the string's closing NUL would count as a character of
// one byte.
size_t Utf8SequenceLength(const std::string& text, size_t at) {
    const unsigned char* const p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const unsigned char lead = p[0];
    size_t nLength = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // bounds of the second byte
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to 0 together with
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Has to come before p[1] is read, so that a sequence cut short by the end of the text is not
    // read past it.
    if (at + nLength > text.size()) return 0;
    const unsigned char second = p[1];
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < nLength; ++i)
        if (!IsContinuation(p[i])) return 0;
    return nLength;
}

std::string JsonQuote(const std::string& utf8) {
    std::string out = "\"";
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char ch = static_cast<unsigned char>(utf8[at]);
        const size_t nLength = Utf8SequenceLength(utf8, at);
        if (nLength == 0) {
            out += kReplacement;
            // Only one byte is skipped, so a good character right after a bad byte survives; a
            // text ending in E3 81 gives two U+FFFD.
            ++at;
            continue;
        }
        if (nLength > 1) {
            out.append(utf8, at, nLength);
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch < 0x20 || ch == 0x7F) {
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\u%04X", ch);
            out += szEscape;
        } else {
            out += static_cast<char>(ch);
        }
        at += nLength;
    }
    return out + "\"";
}

std::string JsonFixed(double dValue, int nDecimals) {
    if (!std::isfinite(dValue)) return "null";
    if (nDecimals < 0) nDecimals = 0;
    if (nDecimals > 9) nDecimals = 9;
    unsigned long long nScale = 1;
    for (int i = 0; i < nDecimals; ++i) nScale *= 10;
    const bool bNegative = dValue < 0;
    // Rounding works on the magnitude and the sign returns at the end, which takes halves away
    // from zero: -2.5 without decimals becomes 3, then "-3".
    const double dScaled = std::floor(std::fabs(dValue) * static_cast<double>(nScale) + 0.5);
    std::string digits;
    if (dScaled < 9.0e18) {
        digits = std::to_string(static_cast<unsigned long long>(dScaled));
    } else {
        // Past 64 bits a double holds no fraction: its whole digits, without a decimal point
        // that a locale could change, then zeros.
        char sz[400];
        std::snprintf(sz, sizeof sz, "%.0f", std::fabs(dValue));
        digits = std::string(sz) + std::string(static_cast<size_t>(nDecimals), '0');
    }
    // Leaves at least one digit before the point: 0.05 with two decimals scales to "5", is padded
    // to "005" and comes out as "0.05".
    if (digits.size() <= static_cast<size_t>(nDecimals))
        digits.insert(0, static_cast<size_t>(nDecimals) + 1 - digits.size(), '0');
    // The sign is dropped when only zeros are left, so -0.004 with two decimals gives "0.00" and
    // not "-0.00".
    std::string out = (bNegative && digits.find_first_not_of('0') != std::string::npos) ? "-" : "";
    out += digits.substr(0, digits.size() - static_cast<size_t>(nDecimals));
    if (nDecimals > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(nDecimals));
    return out;
}

std::string JsonDocumentHead(const char* pszSchema) {
    return std::string("\"schema\": ") + JsonQuote(pszSchema) + ", \"tool\": {\"name\": " + JsonQuote(kToolName) +
           ", \"version\": " + JsonQuote(ToolVersion()) + "}";
}
