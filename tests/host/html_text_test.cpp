// html_text_test.cpp - texts escaped for HTML, JSON made safe for a script element, shortened
// labels.
#include <gtest/gtest.h>

#include <string>

#include "host/qlncheck/html_text.h"

TEST(HtmlText, EscapesMarkupControlsAndBadBytes) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
        {"a\"b'c", "a&quot;b&#39;c"},
        {"\t\n", "\t\n"},                                        // kept as they are
        {"\r", "&#xD;"},                                         // raw, the parser would read a line feed
        {"\x01\x1F\x7F", "&#x1;&#x1F;&#x7F;"},
        {"\xE8\xA1\xA8\xC2\x85", "\xE8\xA1\xA8\xC2\x85"},        // characters pass, a C1 control among them
        {"\x95\x5C", "\xEF\xBF\xBD\\"},                          // not UTF-8: U+FFFD, then the backslash
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // cut short
        {"</script><!--", "&lt;/script&gt;&lt;!--"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(HtmlText(cases[i].in), cases[i].out) << "case " << i;
}

TEST(ScriptSafeJson, NoLessThanSignRemains) {
    EXPECT_EQ(ScriptSafeJson("{\"a\": \"</script><!-- <b>&amp;\"}"),
              "{\"a\": \"\\u003c/script\\u003e\\u003c!-- \\u003cb\\u003e\\u0026amp;\"}");
    EXPECT_EQ(ScriptSafeJson("{\"n\": 1}"), "{\"n\": 1}");
}

TEST(ShortenedText, CutsWholeCharacters) {
    const struct {
        std::string in;
        size_t nMax;
        std::string out;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\xE2\x80\xA6"},
        {"\xE8\xA1\xA8\xE8\xA1\xA8", 1, "\xE8\xA1\xA8\xE2\x80\xA6"},  // a three-byte character is one
        {"\xFF\xFFx", 2, "\xFF\xFF\xE2\x80\xA6"},                      // a bad byte counts as one (U+FFFD later)
        {"", 0, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(ShortenedText(cases[i].in, cases[i].nMax), cases[i].out) << "case " << i;
}

TEST(AppendShortenedHtmlText, IsTheShortenedTextEscaped) {
    const struct {
        std::string in;
        size_t nMax;
    } cases[] = {
        {"a<b>c", 5}, {"a<b>c", 2}, {"\xE8\xA1\xA8<\xE8\xA1\xA8", 2}, {"\xFF\xFF\xE8\xA1", 3}, {"&\x01'", 0}, {"", 4},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        std::string out = "kept ";
        AppendShortenedHtmlText(cases[i].in, cases[i].nMax, &out);
        EXPECT_EQ(out, "kept " + HtmlText(ShortenedText(cases[i].in, cases[i].nMax))) << "case " << i;
    }
}
