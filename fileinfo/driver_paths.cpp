// driver_paths.cpp - splitting driver lists and forming candidate paths.
#include "fileinfo/driver_paths.h"

#include "framework/no_throw.h"

namespace {

// Turns the text of a driver list into paths to try, by string work alone. SplitDriverList yields
// the entries, and one of the two candidate routines, depending on the mode, places each entry
// under the Windows folder or keeps its drive path. The order of the candidates matters to the
// caller, and IsPathInList lets it skip paths it has already reported.
CString Upper(const CString& strText) {
    CString strUpper = strText;
    strUpper.MakeUpper();
    return strUpper;
}

// The part before the first backslash, in upper case.
CString FirstFolder(const CString& strPath) { return Upper(strPath.Left(strPath.Find('\\'))); }

// Adds no separator of its own; callers put the backslashes into b.
CString Join(const CString& a, const char* b, const CString& c) {
    CString strPath = a;
    strPath += b;
    strPath += c;
    return strPath;
}

}  // namespace

std::vector<CString> SplitDriverList(const char* pszList) {
    // Every text between commas is an entry, the last one too. (A comma appended to mark the
    // end would be swallowed by a lone lead byte before it, losing that entry.)
    std::vector<CString> entries;
    // A null or empty list still gives one empty entry, and " a.sys ,,b" gives "a.sys", "" and
    // "b".
    CString strRest(pszList != nullptr ? pszList : "");
    for (;;) {
        const int nComma = strRest.Find(',');
        CString strEntry = nComma >= 0 ? strRest.Left(nComma) : strRest;
        strEntry.Trim();
        entries.push_back(strEntry);
        if (nComma < 0) break;
        strRest = strRest.Mid(nComma + 1);
    }
    return entries;
}

std::vector<CString> DeviceListCandidates(const CString& strEntry, const CString& strWindowsDir, bool* pbStarItem,
                                          CString* pstrName) {
    std::vector<CString> candidates;
    CString strName = strEntry;
    if (!strName.IsEmpty() && strName[0] == '\\') strName = strName.Mid(1);
    *pbStarItem = !strName.IsEmpty() && strName[0] == '*';
    *pstrName = strName;
    // The length is tested after the backslash is dropped, so "\ab" gives no candidates. The test
    // also makes strName[1] below valid.
    if (*pbStarItem || strName.GetLength() < 3) return candidates;
    if (strName[1] == ':') {
        candidates.push_back(strName);
    } else if (strName.Find('\\') >= 0 && FirstFolder(strName) == "SYSTEM") {
        candidates.push_back(Join(strWindowsDir, "\\", strName));
    } else {
        // The caller takes the first of these that opens and otherwise reports the last, so
        // reordering them changes both the file chosen and the path shown as not found.
        candidates.push_back(Join(strWindowsDir, "\\system\\", strName));
        candidates.push_back(Join(strWindowsDir, "\\system32\\drivers\\", strName));
        candidates.push_back(Join(strWindowsDir, "\\system32\\", strName));
    }
    return candidates;
}

std::vector<CString> SearchModeCandidates(const CString& strEntry, const CString& strWindowsDir,
                                          CString (*pfnExpand)(const char* pszEntry)) {
    static const char* const kExtensions[] = {"", ".sys", ".drv", ".dll", ".exe"};
    std::vector<CString> candidates;
    if (strEntry.GetLength() < 2) return candidates;
    CString strName = strEntry;
    // The upper-case copy serves only the search; the cut is made in the original text. Everything
    // from the first ".SYS" on goes, so "disk.sys /x" becomes "disk".
    const int nSys = Upper(strName).Find(".SYS");
    if (nSys >= 0) strName = strName.Left(nSys);
    if (!strName.IsEmpty() && strName[0] == '\\') strName = strName.Mid(1);
    const int nRoot = strName.Find("SystemRoot\\");
    // 11 is the length of "SystemRoot\". "\SystemRoot\System32\drivers\disk.sys" is by now
    // "System32\drivers\disk". "%SystemRoot%\" does not match, because of the percent sign before
    // the backslash, and is left to the expansion.
    if (nRoot >= 0) strName = strName.Mid(nRoot + 11);
    strName = pfnExpand(strName);
    // A name of one character (such as "a" of "a.sys") has no drive and no folder.
    CString strBase;
    if (strName.GetLength() >= 2 && strName[1] == ':') {
        strBase = "";
    } else if (strName.Find('\\') < 0) {
        strBase = Join(strWindowsDir, "\\system32\\", "");
    } else {
        const CString strFolder = FirstFolder(strName);
        // A path that already starts with SYSTEM32 or SYSTEM goes directly under the Windows
        // folder; any other relative path, such as "drivers\disk", goes under SYSTEM32.
        strBase = Join(strWindowsDir, strFolder == "SYSTEM32" || strFolder == "SYSTEM" ? "\\" : "\\SYSTEM32\\", "");
    }
    for (const char* pszExtension : kExtensions) {
        candidates.push_back(Join(strBase, "", strName) + pszExtension);
        candidates.push_back(Join(strBase, "drivers\\", strName) + pszExtension);
    }
    return candidates;
}

int IsPathInList(const char* pszPath, const CStringList& list) {
    return NoThrow<int>(0, [&]() -> int {
        const CString strPath(pszPath != nullptr ? pszPath : "");
        // GetNext also advances pos, so it must be called once per pass.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (strPath.CompareNoCase(list.GetNext(pos)) == 0) return 1;
        return 0;
    });
}
