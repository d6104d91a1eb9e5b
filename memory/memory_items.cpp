// memory_items.cpp - display texts and child items for the memory readers.
#include "memory/memory_items.h"

#include <cstring>
#include <utility>

#include "memory/smbios_strings.h"
#include "module/display_text.h"

namespace {
// The readers load their names into 256-byte buffers: a name is at most 255 bytes.
const int kTextBufferSize = 256;
}  // namespace

CString MemoryText(UINT nId) { return LoadDisplayString(nId, kTextBufferSize); }

const char* MemoryTextView(UINT nId, CString* pCut) {
    const char* pszText = FindDisplayText(nId);
    // Every text of the table fits the buffer; one that did not is cut as the buffer cuts it.
    if (pszText != nullptr && static_cast<int>(std::strlen(pszText)) < kTextBufferSize) return pszText;
    *pCut = MemoryText(nId);
    return pCut->GetString();
}

CString NumberedName(UINT nId, int nNumber) {
    CString strName;
    CString strCut;
    strName.Format("%s %d", MemoryTextView(nId, &strCut), nNumber);
    return strName;
}

CString UnknownText() { return MemoryText(IDS_UNKNOWN); }

CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, CString strValue, DWORD dwAttributes) {
    CInfoItem* pChild = pParent->AddChild(MemoryText(nNameId), std::move(strValue));
    pChild->m_dwAttributes = dwAttributes;
    return pChild;
}

CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, const char* pszValue, DWORD dwAttributes) {
    return AddMemoryChild(pParent, nNameId, CString(pszValue), dwAttributes);
}

CInfoItem* AddBitNameChildren(CInfoItem* pParent, WORD wBits, const char* pszNames, const char* pszNamesEnd) {
    const char* apNames[16];
    GetFirstStrings(pszNames, pszNamesEnd, apNames, 16);
    for (int nBit = 0; nBit < 16; ++nBit)
        if ((wBits & (1u << nBit)) != 0) pParent->AddChild(TextOrEmpty(apNames[nBit]), CString());
    return pParent;
}
