// code_name_table.cpp - the code-to-name table and its two lookups.
#include "items/code_name_table.h"

#include <memory>
#include <utility>

#include "module/display_text.h"

namespace {

// Keeps code and name pairs in an array and answers by scanning it from the front, so insertion
// order decides which of two equal codes wins and how flag names are ordered. The array holds bare
// pointers: AddName allocates the entries, the destructor deletes them, and GetEntryAt only lends
// them out.
const UINT kUnknownCodeTextId = 2030;
const int kNameBufferSize = 512;

}  // namespace

CCodeNameTable::~CCodeNameTable() {
    for (int i = 0; i < m_entries.GetSize(); ++i) AfxDeleteObject(m_entries.GetAt(i));
    m_entries.RemoveAll();
}

void CCodeNameTable::AddName(DWORD dwCode, CString strName) {
    std::unique_ptr<CCodeNameEntry> pEntry(new CCodeNameEntry);
    pEntry->m_dwCode = dwCode;
    pEntry->m_strName = std::move(strName);
    m_entries.Add(pEntry.get());
    // Given up only once Add has returned; if Add throws, the unique_ptr still frees the entry.
    pEntry.release();
}

CCodeNameEntry* CCodeNameTable::GetEntryAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_entries.GetSize()) return nullptr;
    return static_cast<CCodeNameEntry*>(m_entries.GetAt(nIndex));
}

CString CCodeNameTable::GetNameOf(DWORD dwCode) const {
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const CCodeNameEntry* pEntry = GetEntryAt(i);
        if (pEntry->m_dwCode == dwCode) return pEntry->m_strName;
    }
    return LoadDisplayString(kUnknownCodeTextId, kNameBufferSize);
}

CString CCodeNameTable::GetFlagNames(DWORD dwMask) const {
    CString strNames;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const CCodeNameEntry* pEntry = GetEntryAt(i);
        // One shared bit is enough: mask 5 lists codes 1, 4 and 6 but not 2. A code of 0 is never
        // listed.
        if ((pEntry->m_dwCode & dwMask) == 0) continue;
        strNames += ", ";
        strNames += pEntry->m_strName;
    }
    // Every name came with its separator, an empty name too: only the first one goes.
    if (!strNames.IsEmpty()) strNames.Delete(0, 2);
    return strNames;
}
