// page_html_test.cpp - the page document: no text becomes markup, the data cannot end its
// script element, the findings section, and a map that stops at its limit while the tree
// stays whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/qlncheck/html_text.h"
#include "host/qlncheck/page_html.h"
#include "host/qlncheck/page_slot_map.h"

namespace {

// Counts matches that do not overlap, as each search resumes behind the last match. The searched
// text must not be empty, or the position would never advance.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A page that uses every text field once, all set to text.
PageContent ContentWith(const std::string& text) {
    PageContent content;
    content.title = text;
    content.header = {{text, text}, {text, text}};
    PageSocket installed{text, text, text, text, text, text, true};
    PageSocket empty{text, text, text, text, text, "", false};
    // The second board has no sockets at all, so a page with an empty board is covered as well.
    content.boards = {PageBoard{text, {installed, empty}}, PageBoard{text, {}}};
    content.figures = {PageFigure{"installed", text, text, true, 512}, PageFigure{"usable", text, text, false, 0}};
    content.bFindings = true;
    // One finding with the known severity "warning" and one piece of evidence, one whose severity
    // is the caller's text and which has none. The badge and evidence counts in the findings test
    // rest on this pair.
    content.findings = {PageFinding{text, "warning", text, {PageEvidence{text, text}}},
                        PageFinding{text, text, text, {}}};
    content.tree = PageItem{text, text, 0, {PageItem{text, text, 0x20, {PageItem{text, text, 0, {}}}}}};
    // The same for every text, so it adds equally to pages that are compared. It holds a script
    // end tag and a comment opening inside a JSON string, the two things that could upset the
    // surrounding element.
    content.dataJson = "{\"text\": \"</script><!-- \\\"x\\\"\"}";
    return content;
}

}  // namespace

TEST(RenderPage, TextsNeverBecomeMarkup) {
    // Mixes a tag, an attribute quote, a ready-made entity, a script end, a comment opening,
    // control characters and bytes that are not valid UTF-8.
    const std::string hostile = "<b x='1'>&amp;\"</script><!--\r\x01\xFF\x95\x5C<svg onload=alert(1)>";
    const std::string page = RenderPage(ContentWith(hostile), kMaxMapSockets);
    // The baseline for the counts below. It works only while RenderPage writes the same elements
    // for an empty text as for a filled one.
    const std::string blank = RenderPage(ContentWith(""), kMaxMapSockets);
    // Every '<' and '>' of the page is the page's own: as many as with empty texts.
    EXPECT_EQ(Count(page, "<"), Count(blank, "<"));
    EXPECT_EQ(Count(page, ">"), Count(blank, ">"));
    // Without this check a page that simply dropped its texts would pass the counts.
    EXPECT_NE(page.find(HtmlText(hostile)), std::string::npos);
    EXPECT_EQ(Count(page, "</script"), 1u) << "only the data's own end tag";
    EXPECT_NE(page.find("id=\"qlnram-data\">{\"text\": \"\\u003c/script\\u003e\\u003c!-- \\\"x\\\"\"}</script>"),
              std::string::npos);
}

TEST(RenderPage, DocumentShape) {
    const std::string page = RenderPage(ContentWith("x"), kMaxMapSockets);
    // The doctype is 15 characters and the newline is the 16th, so nothing, not even a byte order
    // mark, may come before it.
    EXPECT_EQ(page.compare(0, 16, "<!DOCTYPE html>\n"), 0);
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    // Nothing to fetch, nothing to run.
    for (const char* pszForbidden : {"src=", "href=", "url(", "@import", "<script>", "<link", "http:", "https:"})
        EXPECT_EQ(page.find(pszForbidden), std::string::npos) << pszForbidden;
    // Together the two counts show that the single script element is the JSON block, whose type
    // keeps a browser from running it.
    EXPECT_EQ(Count(page, "<script"), 1u);
    EXPECT_EQ(Count(page, "<script type=\"application/json\" id=\"qlnram-data\">"), 1u);
}

TEST(RenderPage, FindingsSectionWithBadgesOnlyWhenKnown) {
    PageContent content = ContentWith("x");
    std::string page = RenderPage(content, kMaxMapSockets);
    // The searched text stops before '>', so the element may carry further attributes.
    EXPECT_EQ(Count(page, "<li class=\"finding\""), 2u);
    EXPECT_EQ(Count(page, "<span class=\"badge warning\">"), 1u);
    // The severity "x" is not known, so it gives no class name, which leaves the space after
    // "badge", but its text is still shown.
    EXPECT_EQ(Count(page, "<span class=\"badge \">x</span>"), 1u) << "an unknown severity shows as it is";
    EXPECT_EQ(Count(page, "<ul class=\"evidence\">"), 1u);

    // An empty list still yields the section as long as bFindings is set; only clearing the flag
    // removes it.
    content.findings.clear();
    page = RenderPage(content, kMaxMapSockets);
    EXPECT_NE(page.find("id=\"findings\""), std::string::npos);
    EXPECT_EQ(Count(page, "<li class=\"finding\""), 0u);

    content.bFindings = false;
    EXPECT_EQ(RenderPage(content, kMaxMapSockets).find("id=\"findings\""), std::string::npos);
}

TEST(RenderPage, MapStopsAtItsLimitAndCountsTheRest) {
    PageContent content;
    PageBoard big{"big", {}};
    // With the one socket on the next board this makes 2001. A limit of 1024 leaves 2001 - 1024 =
    // 977 for the count checked below.
    for (int i = 0; i < 2000; ++i) big.sockets.push_back(PageSocket{"s" + std::to_string(i), "", "", "", "", "k", true});
    content.boards = {big, PageBoard{"after", {PageSocket{"t", "", "", "", "", "k", true}}}};
    for (int i = 0; i < 2001; ++i) content.tree.children.push_back(PageItem{"i" + std::to_string(i), "", 0, {}});
    const std::string page = RenderPage(content, 1024);
    EXPECT_EQ(Count(page, "<svg class=\"socket "), 1024u);
    // The first board uses up the whole limit, so the board after it gets no group of its own.
    EXPECT_EQ(Count(page, "<g class=\"board\">"), 1u);
    EXPECT_NE(page.find("<span class=\"count\">977</span>"), std::string::npos);
    // 2001 children and the root item make 2002; the map's limit does not touch the tree.
    EXPECT_EQ(Count(page, "<li class=\"item\""), 2002u) << "the tree stays whole";

    content.boards.pop_back();
    // Exactly as many sockets as the limit allows: the edge at which the note about further
    // sockets must not appear yet.
    big.sockets.resize(1024);
    content.boards = {big};
    EXPECT_EQ(RenderPage(content, 1024).find("more-sockets"), std::string::npos) << "nothing left out";
}

TEST(RenderPage, SlotMapKindsAndEmptySockets) {
    PageContent content;
    content.boards = {PageBoard{"b",
                                {PageSocket{"0", "", "", "", "", "SDRAM DIMM", true}, PageSocket{"1", "", "", "", "", "", false},
                                 PageSocket{"2", "", "", "", "", "DDR", true}, PageSocket{"3", "", "", "", "", "SDRAM DIMM", true},
                                 PageSocket{"4", "", "", "", "", "", true}}}};
    const std::string page = RenderPage(content, kMaxMapSockets);
    // Socket 4 has no kind but is installed, so the flag and not the kind decides how a socket is
    // drawn.
    EXPECT_EQ(Count(page, "<svg class=\"socket installed\""), 4u);
    EXPECT_EQ(Count(page, "<svg class=\"socket empty\""), 1u);
    // One legend entry per kind in order of appearance, an unnamed kind included, then the empty socket.
    const size_t sdram = page.find("<span class=\"kind\">SDRAM DIMM</span>");
    const size_t ddr = page.find("<span class=\"kind\">DDR</span>");
    const size_t unnamed = page.find("<span class=\"kind\">\xE7\xA8\xAE\xE9\xA1\x9E\xE4\xB8\x8D\xE6\x98\x8E</span>");
    const size_t vacant = page.find("<span class=\"kind\">\xE7\xA9\xBA\xE3\x81\x8D\xE3\x82\xB9\xE3\x83\xAD\xE3\x83\x83\xE3\x83\x88</span>");
    // These checks come before the comparison because npos is the largest size_t: a missing last
    // entry would otherwise pass as being in order.
    ASSERT_NE(sdram, std::string::npos);
    ASSERT_NE(ddr, std::string::npos);
    ASSERT_NE(unnamed, std::string::npos);
    ASSERT_NE(vacant, std::string::npos);
    EXPECT_TRUE(sdram < ddr && ddr < unnamed && unnamed < vacant);
    // Five sockets give four entries, since sockets 0 and 3 share a kind.
    EXPECT_EQ(Count(page, "<span class=\"kind\">"), 4u);
}
