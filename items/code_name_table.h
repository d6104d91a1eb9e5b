// code_name_table.h - numeric codes turned into display names, singly or as flag lists.
#pragma once

#include "framework/collections.h"
#include "framework/object.h"
#include "framework/string.h"
#include "framework/types.h"

class CCodeNameEntry final : public CObject {
    DECLARE_DESTRUCTION(CCodeNameEntry)

public:
    CCodeNameEntry() : m_dwCode(0) {}

    DWORD m_dwCode;
    CString m_strName;
};

// Owns its entries, kept in insertion order.
class CCodeNameTable final : public CObject {
    DECLARE_DESTRUCTION(CCodeNameTable)

public:
    CCodeNameTable() = default;
    ~CCodeNameTable();

    void AddName(DWORD dwCode, CString strName);
    int GetNameCount() const { return m_entries.GetSize(); }
    // Null outside 0 to GetNameCount() - 1.
    CCodeNameEntry* GetEntryAt(int nIndex) const;

    // The name of the first entry with the code; display text 2030 when no entry has it.
    CString GetNameOf(DWORD dwCode) const;
    // The names of every entry whose code shares a bit with the mask, joined by ", ".
    CString GetFlagNames(DWORD dwMask) const;

private:
    CObArray m_entries;  // of CCodeNameEntry*
};
