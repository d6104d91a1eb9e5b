// item_builders_test.cpp - the free routines that append a new item to a parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_builders.h"

namespace {

std::vector<std::string> ChildNames(const CInfoItem& item) {
    std::vector<std::string> names;
    for (POSITION pos = item.m_children.GetHeadPosition(); pos != nullptr;)
        names.push_back(item.m_children.GetNext(pos)->m_strName.GetString());
    return names;
}

}  // namespace

TEST(ItemBuilders, AppendToTheParentOrHandTheItemOver) {
    CInfoItem parent;
    CInfoItem* pNamed = AddInfoItem(&parent, "name", "value");
    CInfoItem* pIds = AddInfoItemByIds(&parent, 2599, 2600);
    CInfoItem* pId = AddInfoItemById(&parent, 2601, "v");
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"name", "Total Width", "Part Number"}));
    EXPECT_STREQ(pNamed->m_strValue, "value");
    EXPECT_STREQ(pIds->m_strValue, "Data Width");
    EXPECT_STREQ(pId->m_strValue, "v");
    CInfoItem* pLoose = AddInfoItem(nullptr, "alone", "");
    ASSERT_NE(pLoose, nullptr);
    EXPECT_STREQ(pLoose->m_strName, "alone");
    delete pLoose;
}
