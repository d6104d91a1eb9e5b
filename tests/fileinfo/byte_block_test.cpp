// byte_block_test.cpp - the n-th string of a block and byte patterns in a block.
#include <gtest/gtest.h>

#include <cstring>

#include "fileinfo/text/byte_block.h"

TEST(GetNthStringInBlock, Cases) {
    const char block[] = {'a', 'b', 0, 0, 'c', 'd', 0};
    const struct {
        int nIndex;
        int nSize;
        int nOffset;  // -1: null
    } cases[] = {
        {0, 7, 0}, {1, 7, 3}, {2, 7, 4},  // an empty string is a string
        {3, 7, -1},                        // would start exactly at the end of the block
        {2, 4, -1},                        // the same at a shorter size
        {0, 0, -1},
        {-1, 7, -1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const char* p = GetNthStringInBlock(block, cases[i].nIndex, cases[i].nSize);
        EXPECT_EQ(p, cases[i].nOffset < 0 ? nullptr : block + cases[i].nOffset) << "row " << i;
    }
    EXPECT_EQ(GetNthStringInBlock(nullptr, 0, 7), nullptr);
}

TEST(FindBytes, FirstMatchAmongTheStartPositions) {
    const char block[] = "abcabd";
    const struct {
        const char* pszPattern;
        int nStarts;
        int nOffset;  // -1: null
    } cases[] = {
        {"abd", 4, 3},
        {"abd", 3, -1},  // the match starts past the last position tried
        {"ab", 4, 0},
        {"abe", 4, -1},
        {"a", 0, -1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const void* p = FindBytes(block, cases[i].pszPattern, cases[i].nStarts, static_cast<int>(std::strlen(cases[i].pszPattern)));
        EXPECT_EQ(p, cases[i].nOffset < 0 ? nullptr : static_cast<const void*>(block + cases[i].nOffset)) << "row " << i;
    }
}
