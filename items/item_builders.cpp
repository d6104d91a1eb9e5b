// item_builders.cpp - new items appended to a parent, by text or by display text number.
#include "items/item_builders.h"

#include <memory>

#include "framework/no_throw.h"

namespace {

void AppendTo(CInfoItem* pParent, CInfoItem* pItem) {
    if (pParent == nullptr) return;
    try {
        pParent->m_children.AddTail(pItem);
    } catch (...) {
        delete pItem;
        throw;
    }
}

}  // namespace

CInfoItem* AddInfoItem(CInfoItem* pParent, const char* pszName, const char* pszValue) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->SetNameValue(pszName != nullptr ? pszName : "", pszValue != nullptr ? pszValue : "");
        CInfoItem* pItem = item.release();
        AppendTo(pParent, pItem);
        return pItem;
    });
}

CInfoItem* AddInfoItemByIds(CInfoItem* pParent, UINT nNameId, UINT nValueId) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->LoadName(nNameId);
        item->LoadValue(nValueId);
        CInfoItem* pItem = item.release();
        AppendTo(pParent, pItem);
        return pItem;
    });
}

CInfoItem* AddInfoItemById(CInfoItem* pParent, UINT nNameId, const char* pszValue) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->LoadName(nNameId);
        item->SetValue(pszValue != nullptr ? pszValue : "");
        CInfoItem* pItem = item.release();
        AppendTo(pParent, pItem);
        return pItem;
    });
}
