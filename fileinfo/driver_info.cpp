// driver_info.cpp - describing driver files: the entry list, the two modes, one file's item.
#include "fileinfo/driver_info.h"

#include <memory>

#include "fileinfo/driver_paths.h"
#include "fileinfo/driver_system.h"
#include "fileinfo/file_info.h"
#include "fileinfo/session.h"
#include "framework/no_throw.h"
#include "module/debug_log.h"
#include "module/display_text.h"

namespace {

// Builds item subtrees that describe driver files and hangs them under a caller's parent item.
// GetDriverInfo splits the list, turns each entry into candidate paths for the chosen mode, and
// passes those it settles on to GetDriverInfoCore. That routine asks the file routines for one
// fact after another and adds a child for each one that could be read. An item is complete before
// the parent adopts it, and until then a unique_ptr owns it.
const int kNameBufferSize = 512;
const int kTextBufferSize = 1024;
const UINT kFolderBufferSize = 261;

CString NameText(UINT nId) {
    char szName[kNameBufferSize] = {0};
    LoadDisplayText(szName, sizeof szName, nId);
    return CString(szName);
}

// pszFormat must hold exactly one %s; callers replace a null text with "" before they log it.
void Log(const char* pszFormat, const char* pszText) {
    CString strLine;
    strLine.Format(pszFormat, pszText);
    WriteDebugLog(strLine);
}

// Appends a child named by display text nId (or the literal) with the value.
void AddFact(CInfoItem* pItem, UINT nId, const char* pszLiteral, const CString& strValue) {
    // The unique_ptr frees the child if setting its name or value throws; release() hands it over
    // only at the adoption.
    std::unique_ptr<CInfoItem> pChild(new CInfoItem);
    // A literal wins over nId, so callers that give one pass 0 as the number.
    pChild->SetNameValue(pszLiteral != nullptr ? CString(pszLiteral) : NameText(nId), strValue);
    pItem->AdoptChild(pChild.release());
}

CString FormatVersion(const DWORD* p) {
    CString strValue;
    strValue.Format("%d.%d.%d.%d", static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]),
                    static_cast<int>(p[3]));
    return strValue;
}

// The readers answer 1 for a text that exists but is empty, so such a text still gets a child,
// with an empty value; an absent text gets none. Values are cut to fit 1024 bytes, terminating
// zero included.
void AddTextFact(CInfoItem* pItem, const char* pszPath, int (*pfnRead)(const char*, char*, int), UINT nId,
                 const char* pszLiteral) {
    char szText[kTextBufferSize] = {0};
    if (pfnRead(pszPath, szText, sizeof szText)) AddFact(pItem, nId, pszLiteral, szText);
}

CString WindowsFolder() {
    char szFolder[kFolderBufferSize] = {0};
    const UINT n = GetWindowsDir(szFolder, sizeof szFolder);
    // A count that reaches the buffer size is taken as "did not fit" and gives an empty folder;
    // candidates built on it then start with a backslash.
    return n < sizeof szFolder ? CString(szFolder) : CString();
}

}  // namespace

// With a null parent the item is still built, then freed when the unique_ptr goes out of scope.
void GetDriverInfoCore(CInfoItem* pParent, const char* pszPath) {
    NoThrowVoid([&]() {
        if (pszPath == nullptr) pszPath = "";
        Log("GetDriverInfoCore %s", pszPath);
        if (!CanOpenFile(pszPath)) {
            std::unique_ptr<CInfoItem> item(new CInfoItem);
            item->SetName(pszPath);
            item->LoadValue(IDS_DRIVER_NOT_FOUND);
            item->m_dwAttributes |= kDriverNotFoundFlag;
            if (pParent != nullptr) pParent->AdoptChild(item.release());
            WriteDebugLog("Not Found!");
            return;
        }
        WriteDebugLog("Found!");
        std::unique_ptr<CInfoItem> item(new CInfoItem);
        CInfoItem* pItem = item.get();
        pItem->SetName(pszPath);
        int an[6];
        if (GetFileDateTime(pszPath, &an[0], &an[1], &an[2], &an[3], &an[4], &an[5])) {
            CString strValue;
            strValue.Format("%d/%02d/%02d %02d:%02d:%02d", an[0], an[1], an[2], an[3], an[4], an[5]);
            AddFact(pItem, IDS_DRIVER_DATE, nullptr, strValue);
        }
        DWORD dwValue = 0;
        if (GetFileByteSize(pszPath, &dwValue)) {
            CString strValue;
            strValue.Format("%d Byte(s)", static_cast<int>(dwValue));
            AddFact(pItem, IDS_DRIVER_SIZE, nullptr, strValue);
        }
        if (GetFileLinkDate(pszPath, &dwValue)) {
            CString strValue;
            // The raw stamp is shown as eight hex digits, not as a calendar date: 255 becomes
            // "000000FF".
            strValue.Format("%08X", static_cast<unsigned>(dwValue));
            AddFact(pItem, 0, "Link Date", strValue);
        }
        DWORD adw[4];
        if (GetFileVersionNumbers(pszPath, &adw[0], &adw[1], &adw[2], &adw[3]))
            AddFact(pItem, IDS_DRIVER_FILE_VERSION, nullptr, FormatVersion(adw));
        WORD wLanguage = 0, wCodePage = 0;
        if (GetFileTranslation(pszPath, &wLanguage, &wCodePage)) {
            CString strValue;
            // GetString() is needed because a CString object must not go through a variable
            // argument list. Both numbers print in decimal: language 0x0409 with code page 0x04E4
            // ends in "(1033-1252)".
            strValue.Format("%s(%d-%d)", LanguageNativeName(wLanguage).GetString(), wLanguage, wCodePage);
            AddFact(pItem, IDS_DRIVER_LANGUAGE, nullptr, strValue);
        }
        // These numbers are parsed from the FileVersion text, while the ones above come from the
        // fixed version block. The two can differ, so each has its own child. Reusing adw is fine,
        // as it is read only after a success.
        if (GetFileVersionFromText(pszPath, &adw[0], &adw[1], &adw[2], &adw[3]))
            AddFact(pItem, IDS_DRIVER_VERSION_TEXT, nullptr, FormatVersion(adw));
        AddTextFact(pItem, pszPath, &GetFileCompanyName, IDS_DRIVER_COMPANY, nullptr);
        AddTextFact(pItem, pszPath, &GetFileCopyright, 0, "Copyright");
        AddTextFact(pItem, pszPath, &GetFileProductName, IDS_DRIVER_PRODUCT, nullptr);
        AddTextFact(pItem, pszPath, &GetFileComments, IDS_DRIVER_COMMENTS, nullptr);
        AddTextFact(pItem, pszPath, &GetFileDescription, IDS_DRIVER_DESCRIPTION, nullptr);
        if (pParent != nullptr) pParent->AdoptChild(item.release());
    });
}

void GetDriverInfo(CInfoItem* pParent, const char* pszList, int nMode) {
    NoThrowVoid([&]() {
        if (pszList == nullptr) pszList = "";
        Log("GetDriverInfo %s", pszList);
        if (pParent == nullptr) return;
        // Only a truly empty list gets the "no entries" item. A list such as "," yields empty
        // entries, which form no candidates and add nothing.
        if (*pszList == '\0') {
            pParent->AddChild(static_cast<UINT>(IDS_DRIVER_NO_ENTRIES), CString());
            return;
        }
        const CString strWindows = WindowsFolder();
        CStringList found;
        for (const CString& strEntry : SplitDriverList(pszList)) {
            if (nMode == kDriverDeviceListMode) {
                bool bStar = false;
                CString strName;
                const std::vector<CString> candidates = DeviceListCandidates(strEntry, strWindows, &bStar, &strName);
                if (bStar) {
                    pParent->AddChild(strName, CString());
                    continue;
                }
                if (candidates.empty()) continue;
                // The last candidate is the default, so when none can be opened the not-found item
                // carries that path.
                const CString* pChosen = &candidates.back();
                for (const CString& strCandidate : candidates) {
                    if (CanOpenFile(strCandidate)) {
                        pChosen = &strCandidate;
                        break;
                    }
                }
                GetDriverInfoCore(pParent, *pChosen);
            } else {
                for (const CString& strCandidate : SearchModeCandidates(strEntry, strWindows, &ExpandDriverEntry)) {
                    // Every candidate that opens gets an item, and missing ones leave no trace.
                    // The found list spans all entries: for "disk.sys,DISK" the second entry forms
                    // the same paths apart from case, so its files are skipped without being
                    // opened again.
                    if (IsPathInList(strCandidate, found) || !CanOpenFile(strCandidate)) continue;
                    GetDriverInfoCore(pParent, strCandidate);
                    found.AddTail(strCandidate);
                }
            }
        }
    });
}
