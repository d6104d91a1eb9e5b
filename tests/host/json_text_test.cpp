// json_text_test.cpp - JSON quoting, C-locale numbers and the document head.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "host/qlncheck/json_text.h"
#include "qlnram_version.h"

TEST(JsonQuote, EscapesAndRepairs) {
    const struct {
        // A std::string and not a pointer, because the input "x\0y" holds a NUL and needs its
        // length of 3.
        std::string in;
        std::string out;
    } cases[] = {
        {"", "\"\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001F\\u007F\""},
        {std::string("x\0y", 3), "\"x\\u0000y\""},
        {"\xE8\xA1\xA8 \xF0\x9F\x98\x80", "\"\xE8\xA1\xA8 \xF0\x9F\x98\x80\""},
        {"\xFF", "\"\xEF\xBF\xBD\""},
        {"\xE8\xA1", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // cut short
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},    // surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // past U+10FFFF
        {"\x95\x5C", "\"\xEF\xBF\xBD\\\\\""},  // unconverted code page 932 stays valid JSON
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(JsonQuote(cases[i].in), cases[i].out) << "case " << i;
}

// 1e20 is beyond any 64-bit integer, so the digits cannot come from scaling into one. 1.0 / 0.0 is
// infinity, for which JSON has no number, hence null.
TEST(JsonFixed, RoundsAndPads) {
    const struct {
        double dValue;
        int nDecimals;
        const char* pszOut;
    } cases[] = {
        {0.0, 2, "0.00"},
        {1.5, 2, "1.50"},
        {0.005, 2, "0.01"},           // half away from zero
        {258019.609375, 2, "258019.61"},
        {-2.345, 1, "-2.3"},
        {-0.001, 2, "0.00"},          // no "-0.00"
        {7.0, 0, "7"},
        {0.25, 9, "0.250000000"},
        {1e20, 2, "100000000000000000000.00"},
        {1.0 / 0.0, 2, "null"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(JsonFixed(cases[i].dValue, cases[i].nDecimals), cases[i].pszOut) << "case " << i;
}

// A locale whose decimal separator is a comma changes what printf writes, not the JSON.
TEST(JsonFixed, IgnoresTheLocale) {
    // Windows and POSIX spellings side by side; which of them exist depends on the machine.
    const char* const apszCommaLocales[] = {"German_Germany.1252", "German", "de-DE", "de_DE.UTF-8", "fr_FR.UTF-8"};
    // Copied at once, because a later setlocale call may overwrite the text the pointer leads to.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* pszChosen = nullptr;
    for (const char* pszName : apszCommaLocales) {
        // An unknown name returns null and leaves the current locale as it was.
        if (std::setlocale(LC_NUMERIC, pszName) == nullptr) continue;
        char sz[16];
        std::snprintf(sz, sizeof sz, "%.2f", 1.5);
        // A name that is accepted is not enough: the locale counts only if printf really writes
        // "1,50" under it.
        if (std::string(sz) == "1,50") {
            pszChosen = pszName;
            break;
        }
    }
    // Must run while the comma locale is still set. The old locale goes back before the skip and
    // the check below, since GTEST_SKIP leaves the test and later tests would inherit the comma.
    const std::string fixed = JsonFixed(1.5, 2);
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (pszChosen == nullptr) GTEST_SKIP() << "no locale here writes a decimal comma";
    EXPECT_EQ(fixed, "1.50") << pszChosen;
}

TEST(JsonDocumentHead, NamesSchemaAndTool) {
    const std::string version = std::to_string(QLNRAM_VERSION_MAJOR) + "." + std::to_string(QLNRAM_VERSION_MINOR) + "." +
                                std::to_string(QLNRAM_VERSION_PATCH) + "." + std::to_string(QLNRAM_VERSION_BUILD);
    // The head carries no braces of its own: it is a run of members to be placed inside an object.
    EXPECT_EQ(JsonDocumentHead(kMemorySchema),
              "\"schema\": \"qlnram/memory/1\", \"tool\": {\"name\": \"QLNCHECK.EXE\", \"version\": \"" + version + "\"}");
}
