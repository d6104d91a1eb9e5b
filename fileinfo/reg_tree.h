// reg_tree.h - copying, deleting and moving registry key trees.
//
// The copy never goes into its own subtree, the delete always ends, and the move deletes its
// source only after a copy that created the destination and copied everything.
#pragma once

#include "framework/handle_types.h"

// Copies the source key's values and subkeys into a newly created destination key. Returns
// 0 on success and when the destination existed or could not be made (nothing is copied
// then; so a copy of a key onto itself gives 0), the error of opening the source, or
// ERROR_INVALID_PARAMETER for a destination inside the source's own subtree, below it under
// the same root (nothing copied). Values of more than 4096 bytes end the copying of values;
// subkeys are still copied.
LONG CopyRegTree(HKEY hDestRoot, const char* pszDestPath, HKEY hSourceRoot, const char* pszSourcePath);
// Deletes the key with every descendant it can delete; a subkey that cannot be deleted is
// passed over, and the key itself then stays.
void DeleteRegTree(HKEY hRoot, const char* pszPath);
// CopyRegTree, then DeleteRegTree of the source - only when the copy was whole.
void MoveRegTree(HKEY hDestRoot, const char* pszDestPath, HKEY hSourceRoot, const char* pszSourcePath);

// What the tree routines ask of the registry that a test must be able to answer otherwise:
// the removal of a childless subkey (no access control here can refuse a delete).
struct RegTreeReadings {
    // RegDeleteKeyA.
    LONG (*pfnDeleteKey)(HKEY hParent, const char* pszSubKey);
};

RegTreeReadings SystemRegTreeReadings();

// DeleteRegTree on the given readings.
void DeleteRegTreeWith(const RegTreeReadings& readings, HKEY hRoot, const char* pszPath);
