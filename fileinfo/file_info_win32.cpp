// file_info_win32.cpp - the file version routines: opening files, their time and size, and
// the headers and version data decoded by the portable readers.
#include "fileinfo/file_info.h"

#include <cstring>

#include "fileinfo/exe_header.h"
#include "fileinfo/text/text_buffer.h"
#include "fileinfo/version_data.h"
#include "framework/no_throw.h"
#include "framework/string.h"
#include "framework/win32/file_handle.h"
#include "module/debug_log.h"

namespace {

// Answers questions about a file by path: its kind, header fields, time, size and version
// resource. Header queries go through ReadHeadersOf, which opens the file and lets the portable
// decoder read it through this byte source. Version queries go through LoadVersionData, which
// checks the kind first, then find the translation and, with it, the texts. Each call starts again
// from the path, and no state is kept between calls; GetFileInfo combines both routes in one
// record and reports what it got as flag bits.
class CFileByteSource final : public CExeByteSource {
public:
    explicit CFileByteSource(const CFileHandle& file) : m_file(file) {}
    DWORD ReadAt(DWORD dwOffset, BYTE* pBuffer, DWORD nCount) const override {
        return m_file.ReadUpTo(dwOffset, pBuffer, nCount);
    }

private:
    // Borrowed, not owned: the handle must outlive this object. ReadHeaders meets this by creating
    // the source for a single call.
    const CFileHandle& m_file;
};

void LogInvalidFile(const char* pszPath) {
    CString strLine;
    strLine.Format("  File %s is invalid file", pszPath);
    WriteDebugLog(strLine);
}

// The headers of an open file; the log line when its new header cannot be reached.
int ReadHeaders(const CFileHandle& file, const char* pszPath, ExeHeader* pHeader) {
    // pHeader must not be null here, since the next line reads the result through it.
    const int nKind = ReadExeHeader(CFileByteSource(file), pHeader);
    if (pHeader->bNewHeaderUnreachable) LogInvalidFile(pszPath);
    return nKind;
}

int ReadHeadersOf(const char* pszPath, ExeHeader* pHeader) {
    // The header is filled in before the open, so callers can read its flags even when the file
    // cannot be opened. No log line is written in that case.
    std::memset(pHeader, 0, sizeof *pHeader);
    pHeader->nKind = kExeNotExecutable;
    CFileHandle file;
    if (pszPath == nullptr || !file.OpenRead(pszPath)) return kExeNotExecutable;
    return ReadHeaders(file, pszPath, pHeader);
}

// The time passes through the DOS date format, which covers 1980 to 2107 and counts seconds in
// steps of two. On failure anFields is left unset, so callers must test the result first.
bool ReadDateTime(const CFileHandle& file, int anFields[6]) {
    FILETIME ftWrite, ftLocal;
    WORD wDate = 0, wTime = 0;
    if (!file.LastWriteTime(&ftWrite) || !FileTimeToLocalFileTime(&ftWrite, &ftLocal) ||
        !FileTimeToDosDateTime(&ftLocal, &wDate, &wTime))
        return false;
    SplitDosDateTime(wDate, wTime, anFields);
    return true;
}

// The version data of an NE, LE or PE file.
bool LoadVersionData(const char* pszPath, CVersionData* pData) {
    // Kinds -1 and 0 stop here, so Load never runs for a plain DOS file, an unreadable file or a
    // null path.
    return GetExecutableType(pszPath) >= kExeNe && pData->Load(pszPath);
}

void ClearNumbers(DWORD* p0, DWORD* p1, DWORD* p2, DWORD* p3) {
    DWORD* const apOut[] = {p0, p1, p2, p3};
    for (DWORD* p : apOut)
        if (p != nullptr) *p = 0;
}

void StoreNumbers(const VersionNumbers& numbers, DWORD* p0, DWORD* p1, DWORD* p2, DWORD* p3) {
    DWORD* const apOut[] = {p0, p1, p2, p3};
    for (int i = 0; i < 4; ++i)
        if (apOut[i] != nullptr) *apOut[i] = numbers.dw[i];
}

// One named text under the file's translation.
int GetVersionText(const char* pszPath, const char* pszName, char* pszBuffer, int nCapacity) {
    return NoThrow<int>(0, [&]() -> int {
        CVersionData data;
        WORD wLanguage = 0, wCodePage = 0;
        // The order is fixed: the data must be loaded before its translation can be read, and the
        // translation selects which text is looked up.
        if (!LoadVersionData(pszPath, &data) || !data.Translation(&wLanguage, &wCodePage)) return 0;
        const char* pText = nullptr;
        int nText = 0;
        if (!data.Text(wLanguage, wCodePage, pszName, &pText, &nText)) return 0;
        // The buffer is first touched here, so each failure above leaves it as it was. The copy is
        // made while data still exists.
        CopyToBuffer(pText, nText, pszBuffer, nCapacity);
        return 1;
    });
}

}  // namespace

int GetExecutableType(const char* pszPath) {
    // The fallback is -1 and not 0, because 0 is a valid answer here: a DOS file.
    return NoThrow<int>(-1, [&]() -> int {
        ExeHeader header;
        return ReadHeadersOf(pszPath, &header);
    });
}

int GetFileTranslation(const char* pszPath, WORD* pwLanguage, WORD* pwCodePage) {
    return NoThrow<int>(0, [&]() -> int {
        WORD wLanguage = 0, wCodePage = 0;
        // Cleared before the load, so a failure leaves zeros and not the caller's old values.
        if (pwLanguage != nullptr) *pwLanguage = 0;
        if (pwCodePage != nullptr) *pwCodePage = 0;
        CVersionData data;
        if (!LoadVersionData(pszPath, &data) || !data.Translation(&wLanguage, &wCodePage)) return 0;
        if (pwLanguage != nullptr) *pwLanguage = wLanguage;
        if (pwCodePage != nullptr) *pwCodePage = wCodePage;
        return 1;
    });
}

int GetFileVersionNumbers(const char* pszPath, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, DWORD* pdwRevision) {
    return NoThrow<int>(0, [&]() -> int {
        ClearNumbers(pdwMajor, pdwMinor, pdwBuild, pdwRevision);
        CVersionData data;
        VersionNumbers file;
        // The null second argument stands for the product version, which is not wanted here.
        if (!LoadVersionData(pszPath, &data) || !data.FixedVersions(&file, nullptr)) return 0;
        StoreNumbers(file, pdwMajor, pdwMinor, pdwBuild, pdwRevision);
        return 1;
    });
}

int GetFileVersionFromText(const char* pszPath, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild,
                           DWORD* pdwRevision) {
    return NoThrow<int>(0, [&]() -> int {
        ClearNumbers(pdwMajor, pdwMinor, pdwBuild, pdwRevision);
        CVersionData data;
        WORD wLanguage = 0, wCodePage = 0;
        if (!LoadVersionData(pszPath, &data) || !data.Translation(&wLanguage, &wCodePage)) return 0;
        const char* pText = nullptr;
        int nText = 0;
        if (!data.Text(wLanguage, wCodePage, "FileVersion", &pText, &nText)) return 0;
        // The length goes along with the pointer, so exactly nText bytes are parsed. The answer is
        // 1 whenever the text exists, whatever numbers the parse yields.
        StoreNumbers(ParseFileVersionText(CString(pText, nText)), pdwMajor, pdwMinor, pdwBuild, pdwRevision);
        return 1;
    });
}

// This routine and the four that follow differ only in the name of the version text they look up.
int GetFileComments(const char* pszPath, char* pszBuffer, int nCapacity) {
    return GetVersionText(pszPath, "Comments", pszBuffer, nCapacity);
}

int GetFileDescription(const char* pszPath, char* pszBuffer, int nCapacity) {
    return GetVersionText(pszPath, "FileDescription", pszBuffer, nCapacity);
}

int GetFileCompanyName(const char* pszPath, char* pszBuffer, int nCapacity) {
    return GetVersionText(pszPath, "CompanyName", pszBuffer, nCapacity);
}

int GetFileProductName(const char* pszPath, char* pszBuffer, int nCapacity) {
    return GetVersionText(pszPath, "ProductName", pszBuffer, nCapacity);
}

int GetFileCopyright(const char* pszPath, char* pszBuffer, int nCapacity) {
    return GetVersionText(pszPath, "LegalCopyright", pszBuffer, nCapacity);
}

// Reports the checksum stored in the PE header; nothing is computed from the file. The field lies
// at offset 88, so at least 92 bytes must have been read from the new header on. Unlike the
// version routines, a failure leaves the output untouched.
int GetFileCheckSum(const char* pszPath, DWORD* pdwCheckSum) {
    return NoThrow<int>(0, [&]() -> int {
        ExeHeader header;
        if (ReadHeadersOf(pszPath, &header) != kExePe || !header.bHasCheckSum) return 0;
        if (pdwCheckSum != nullptr) *pdwCheckSum = header.dwCheckSum;
        return 1;
    });
}

// Works like GetFileCheckSum, but the field ends at byte 12 of the new header, so a file cut short
// may still have a link date and no checksum.
int GetFileLinkDate(const char* pszPath, DWORD* pdwLinkDate) {
    return NoThrow<int>(0, [&]() -> int {
        ExeHeader header;
        if (ReadHeadersOf(pszPath, &header) != kExePe || !header.bHasLinkDate) return 0;
        if (pdwLinkDate != nullptr) *pdwLinkDate = header.dwLinkDate;
        return 1;
    });
}

int GetFileDateTime(const char* pszPath, int* pnYear, int* pnMonth, int* pnDay, int* pnHour, int* pnMinute,
                    int* pnSecond) {
    // The order of this array must match the order of the fields from ReadDateTime, as the two are
    // paired by index below.
    int* const apOut[] = {pnYear, pnMonth, pnDay, pnHour, pnMinute, pnSecond};
    for (int* p : apOut)
        if (p != nullptr) *p = 0;
    CFileHandle file;
    int anFields[6];
    if (pszPath == nullptr || !file.OpenRead(pszPath) || !ReadDateTime(file, anFields)) return 0;
    for (int i = 0; i < 6; ++i)
        if (apOut[i] != nullptr) *apOut[i] = anFields[i];
    return 1;
}

int GetFileByteSize(const char* pszPath, DWORD* pdwSize) {
    if (pdwSize != nullptr) *pdwSize = 0;
    CFileHandle file;
    if (pszPath == nullptr || !file.OpenRead(pszPath)) return 0;
    ULONGLONG qwSize = 0;
    // The cast keeps the low 32 bits: a file of 5 GiB (0x140000000) reports 0x40000000. A failed
    // query gives 0xFFFFFFFF and still returns 1, so that value alone does not prove a failure: a
    // file one byte short of 4 GiB gives it too.
    const DWORD dwSize = file.Size64(&qwSize) ? static_cast<DWORD>(qwSize) : 0xFFFFFFFF;
    if (pdwSize != nullptr) *pdwSize = dwSize;
    return 1;
}

// Tests an actual open for reading, so a file that exists but refuses the open gives 0. FileExists
// asks only for the attributes.
int CanOpenFile(const char* pszPath) {
    CFileHandle file;
    return pszPath != nullptr && file.OpenRead(pszPath) ? 1 : 0;
}

int FileExists(const char* pszPath) {
    return pszPath != nullptr && GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

// Gathers whatever can be read and sets a bit for each part obtained, so a missing part does not
// stop the rest. A file that cannot be opened gives 0, since LoadVersionData then fails as well.
int GetFileInfo(const char* pszPath, FILEINFO* pInfo) {
    return NoThrow<int>(0, [&]() -> int {
        if (pInfo == nullptr) return 0;
        // Everything but the caller's text slots starts cleared.
        FILEINFOTEXT texts[FIT_COUNT];
        // The slots lie inside the record, so the memset would wipe the caller's buffer pointers
        // and capacities if they were not set aside first.
        std::memcpy(texts, pInfo->texts, sizeof texts);
        std::memset(pInfo, 0, sizeof *pInfo);
        std::memcpy(pInfo->texts, texts, sizeof texts);

        DWORD dwFlags = 0;
        CFileHandle file;
        if (pszPath != nullptr && file.OpenRead(pszPath)) {
            int anFields[6];
            if (ReadDateTime(file, anFields)) {
                pInfo->nYear = anFields[0];
                pInfo->nMonth = anFields[1];
                pInfo->nDay = anFields[2];
                pInfo->nHour = anFields[3];
                pInfo->nMinute = anFields[4];
                pInfo->nSecond = anFields[5];
                dwFlags |= FI_DATETIME;
            }
            // A size of 4 GiB or more reports its low 32 bits.
            ULONGLONG qwSize = 0;
            if (file.Size64(&qwSize)) {
                pInfo->dwFileSize = static_cast<DWORD>(qwSize);
                dwFlags |= FI_SIZE;
            }
            ExeHeader header;
            ReadHeaders(file, pszPath, &header);
            // Time and size may already be in the record at this point, but the texts have not
            // been touched. Callers must check for -1 before testing bits, because -1 has every
            // bit set.
            if (header.bNewHeaderUnreachable) return -1;
            if (header.nKind == kExePe) {
                if (header.bHasCheckSum) {
                    pInfo->dwCheckSum = header.dwCheckSum;
                    dwFlags |= FI_CHECKSUM;
                }
                if (header.bHasLinkDate) {
                    pInfo->dwLinkDate = header.dwLinkDate;
                    dwFlags |= FI_LINKDATE;
                }
            }
            // This handle is done with before LoadVersionData opens the path again. The name file
            // in the block below is a different variable, holding version numbers.
            file.Close();
        }

        CVersionData data;
        if (pszPath != nullptr && LoadVersionData(pszPath, &data)) {
            VersionNumbers file, product;
            if (data.FixedVersions(&file, &product)) {
                std::memcpy(pInfo->dwFileVersion, file.dw, sizeof file.dw);
                std::memcpy(pInfo->dwProductVersion, product.dw, sizeof product.dw);
                dwFlags |= FI_FILEVERSION | FI_PRODUCTVERSION;
            }
            WORD wLanguage = 0, wCodePage = 0;
            // Without a translation there is no key for the text lookups, so all the text slots
            // are skipped.
            if (data.Translation(&wLanguage, &wCodePage)) {
                pInfo->wLanguage = wLanguage;
                pInfo->wCodePage = wCodePage;
                dwFlags |= FI_TRANSLATION;
                for (const VersionTextField& field : kVersionTextFields) {
                    const char* pText = nullptr;
                    int nText = 0;
                    if (!data.Text(wLanguage, wCodePage, field.pszName, &pText, &nText)) continue;
                    const FILEINFOTEXT& slot = pInfo->texts[field.nSlot];
                    CopyToBuffer(pText, nText, slot.pszBuffer, slot.nCapacity);
                    // An empty text is still copied to its slot, but sets its flag only if the
                    // table entry says so. A clear flag therefore does not prove that the buffer
                    // is unchanged.
                    if (nText > 0 || field.bEmptySetsFlag) dwFlags |= field.dwFlag;
                }
            }
        }
        // The FI_ bits end at 0x20000, so a flag word built from them stays positive and cannot be
        // mistaken for -1.
        return static_cast<int>(dwFlags);
    });
}

// Takes no path and reads no file: the numbers are constants, and a null output is skipped by
// StoreNumbers.
int GetInfoLibVersion(DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, DWORD* pdwRevision) {
    StoreNumbers(VersionNumbers{{2, 10, 31, 238}}, pdwMajor, pdwMinor, pdwBuild, pdwRevision);
    return 1;
}
