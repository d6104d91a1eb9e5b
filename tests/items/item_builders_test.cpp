// item_builders_test.cpp - the free routines that append a new item to a parent.
#include <gtest/gtest.h>

#include "items/item_builders.h"

TEST(ItemBuilders, AppendToTheParentOrHandTheItemOver) {
    CInfoItem parent;
    CInfoItem* pNamed = AddInfoItem(&parent, "name", "value");
    CInfoItem* pIds = AddInfoItemByIds(&parent, 2599, 2600);
    CInfoItem* pId = AddInfoItemById(&parent, 2601, "v");
    // The parent holds the three items returned, in their order.
    ASSERT_EQ(parent.m_children.GetCount(), 3);
    POSITION pos = parent.m_children.GetHeadPosition();
    for (const CInfoItem* pExpected : {pNamed, pIds, pId}) EXPECT_EQ(parent.m_children.GetNext(pos), pExpected);
    EXPECT_STREQ(pNamed->m_strName, "name");
    EXPECT_STREQ(pNamed->m_strValue, "value");
    EXPECT_STREQ(pIds->m_strName, "Total Width");
    EXPECT_STREQ(pIds->m_strValue, "Data Width");
    EXPECT_STREQ(pId->m_strName, "Part Number");
    EXPECT_STREQ(pId->m_strValue, "v");
    CInfoItem* pLoose = AddInfoItem(nullptr, "alone", "");
    ASSERT_NE(pLoose, nullptr);
    EXPECT_STREQ(pLoose->m_strName, "alone");
    delete pLoose;
}
