// memory_items.cpp - display texts and child items for the memory readers.
#include "memory/memory_items.h"

#include "memory/smbios_strings.h"
#include "module/display_text.h"

namespace {
const int kTextBufferSize = 256;
}

CString MemoryText(UINT nId) { return LoadDisplayString(nId, kTextBufferSize); }

CString NumberedName(UINT nId, int nNumber) {
    CString strName;
    strName.Format("%s %d", MemoryText(nId).GetString(), nNumber);
    return strName;
}

CString UnknownText() { return MemoryText(IDS_UNKNOWN); }

CInfoItem* AddMemoryChild(CInfoItem* pParent, UINT nNameId, const CString& strValue, DWORD dwAttributes) {
    CInfoItem* pChild = pParent->AddChild(MemoryText(nNameId), strValue);
    pChild->m_dwAttributes = dwAttributes;
    return pChild;
}

CInfoItem* AddBitNameChildren(CInfoItem* pParent, WORD wBits, const char* pszNames, const char* pszNamesEnd) {
    for (int nBit = 0; nBit < 16; ++nBit)
        if ((wBits & (1u << nBit)) != 0) pParent->AddChild(TextOrEmpty(GetNthString(pszNames, nBit, pszNamesEnd)), CString());
    return pParent;
}
