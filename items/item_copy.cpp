// item_copy.cpp - copying item trees for report builders.
#include "items/item_copy.h"

#include <memory>

#include "fileinfo/text/text_buffer.h"

namespace {

// Clones an item tree by recursion: each call makes one node, cuts its two texts through a stack
// buffer and adopts the clones of its children in list order.
const int kTextBufferSize = 1024;

CString CutText(const CString& strText) {
    char szText[kTextBufferSize];
    CopyToBuffer(strText, strText.GetLength(), szText, sizeof szText);
    return CString(szText);
}

}  // namespace

CInfoItem* CopyInfoTree(const CInfoItem* pItem) {
    if (pItem == nullptr) return nullptr;
    // A skipped wrapper's attribute word is dropped with it; nested wrappers collapse one per call
    // until an item fails this test.
    if (pItem->m_children.GetCount() == 1 && pItem->m_strName.IsEmpty() && pItem->m_strValue.IsEmpty())
        return CopyInfoTree(pItem->m_children.GetHead());

    std::unique_ptr<CInfoItem> pCopy(new CInfoItem);
    pCopy->m_strName = CutText(pItem->m_strName);
    pCopy->m_strValue = CutText(pItem->m_strValue);
    pCopy->m_dwAttributes = pItem->m_dwAttributes;
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        pCopy->AdoptChild(CopyInfoTree(pItem->m_children.GetNext(pos)));
    return pCopy.release();
}
