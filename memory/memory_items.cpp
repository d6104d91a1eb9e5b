// memory_items.cpp - display texts and child items for the memory readers.
#include "memory/memory_items.h"

#include "module/display_text.h"

namespace {
const int kTextBufferSize = 256;
}

CString MemoryText(UINT nId) {
    char szBuffer[kTextBufferSize] = {0};
    LoadDisplayText(szBuffer, kTextBufferSize, nId);
    return CString(szBuffer);
}

CString NumberedName(UINT nId, int nNumber) {
    CString strName;
    strName.Format("%s %d", MemoryText(nId).GetString(), nNumber);
    return strName;
}

CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, const CString& strValue, DWORD dwAttributes) {
    CInfoItem* pChild = pParent->AddChild(MemoryText(nNameId), strValue);
    pChild->m_dwAttributes = dwAttributes;
    return pChild;
}
