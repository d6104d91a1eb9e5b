// machine_model_table_test.cpp - the model lookup's built-in table and the key of the model
// file's first line.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "probes/machine_model.h"

TEST(MachineModelTableTest, TerminatorAndLookups) {
    size_t n = 0;
    while (std::strcmp(kModelTable[n].pszCode, "EOF") != 0) ++n;
    EXPECT_GE(n, 2u);
    EXPECT_EQ(FindBuiltInModel("EOF"), nullptr);
    EXPECT_EQ(FindBuiltInModel(""), nullptr);
    EXPECT_EQ(FindBuiltInModel("QX-200"), &kModelTable[1]);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_LE(std::strlen(kModelTable[i].pszCode), 17u) << i;
        EXPECT_LE(std::strlen(kModelTable[i].pszName), 34u) << i;
        EXPECT_LE(std::strlen(kModelTable[i].pszCatalogue), 32u) << i;
    }
    EXPECT_STREQ(ModelKeyOf(" \t\r\nA B\x0B\x0C \n"), "A B");
}
