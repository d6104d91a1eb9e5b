// item_builders.cpp - new items appended to a parent, by text or by display text number.
#include "items/item_builders.h"

#include <memory>
#include <utility>

#include "framework/no_throw.h"

namespace {

// The item, adopted by the parent when there is one; else handed to the caller.
CInfoItem* AppendOrHandOver(CInfoItem* pParent, std::unique_ptr<CInfoItem> item) {
    return pParent != nullptr ? pParent->AdoptChild(item.release()) : item.release();
}

}  // namespace

CInfoItem* AddInfoItem(CInfoItem* pParent, const char* pszName, const char* pszValue) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->SetNameValue(pszName != nullptr ? pszName : "", pszValue != nullptr ? pszValue : "");
        return AppendOrHandOver(pParent, std::move(item));
    });
}

CInfoItem* AddInfoItemByIds(CInfoItem* pParent, UINT nNameId, UINT nValueId) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->LoadName(nNameId);
        item->LoadValue(nValueId);
        return AppendOrHandOver(pParent, std::move(item));
    });
}

CInfoItem* AddInfoItemById(CInfoItem* pParent, UINT nNameId, const char* pszValue) {
    return NoThrow<CInfoItem*>(nullptr, [&]() -> CInfoItem* {
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        item->LoadName(nNameId);
        item->SetValue(pszValue != nullptr ? pszValue : "");
        return AppendOrHandOver(pParent, std::move(item));
    });
}
