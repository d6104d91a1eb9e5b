// match_pattern_test.cpp - matching a text against a pattern with "." and a closing "*".
#include <gtest/gtest.h>

#include <cstddef>

#include "fileinfo/text/match_pattern.h"

TEST(MatchPattern, Cases) {
    const struct {
        const char* pszText;
        const char* pszPattern;
        int nExpected;
    } cases[] = {
        {"abc", "abc", 1},
        {"abc", "a.c", 1},      // a dot in either text stands for one character
        {"a.c", "abc", 1},
        {"abc", "abd", 0},
        {"abc", "ab", 0},       // different lengths without "*"
        {"abcdef", "abc*", 1},  // a pattern ending in "*" matches what begins like it
        {"ab", "abc*", 1},      // and a shorter beginning of it
        {"abx", "abc*", 0},
        {"abc*", "abcdef", 1},  // the "*" may end either text
        {"anything", "*", 1},   // a lone "*" matches every non-empty text
        {"", "*", 0},
        {"abc", "", 0},
        {nullptr, "a", 0},
        {"*", "*", 1},
        {"a*b", "a*b", 1},      // a "*" elsewhere is an ordinary character
        {"axb", "a*b", 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(MatchPattern(cases[i].pszText, cases[i].pszPattern), cases[i].nExpected) << "row " << i;
}
