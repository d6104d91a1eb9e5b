// driver_paths.h - the candidate files of a driver list's entries (portable).
//
// Entries are split from a comma-separated list; each is turned into the paths to look for,
// under the Windows folder W unless it carries a drive letter. Nothing here touches a file.
#pragma once

#include <vector>

#include "framework/collections.h"
#include "framework/string.h"

// The entries of a list: the texts between commas, white space trimmed at both ends.
std::vector<CString> SplitDriverList(const char* pszList);

// Device-list mode. *pbStarItem is set for an entry that begins with "*" (after a leading
// "\" is dropped): it is described by its own name, in *pstrName. Otherwise the candidates in
// the order they are tried; none for an entry shorter than three characters.
std::vector<CString> DeviceListCandidates(const CString& strEntry, const CString& strWindowsDir, bool* pbStarItem,
                                          CString* pstrName);

// Search mode: the entry cut before ".SYS" (any case), a leading "\" dropped, everything
// through "SystemRoot\" dropped, environment variables expanded (pfnExpand); then the
// candidates, base folder + entry + extension and base folder + "drivers\" + entry +
// extension for each extension in turn. None for an entry shorter than two characters.
std::vector<CString> SearchModeCandidates(const CString& strEntry, const CString& strWindowsDir,
                                          CString (*pfnExpand)(const char* pszEntry));

// 1 when the path equals an element of the list regardless of letter case, else 0.
int IsPathInList(const char* pszPath, const CStringList& list);
