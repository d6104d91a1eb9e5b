// version_data.h - a file's version resource, read through the system's version calls.
//
// Portable: the three calls come in a record of readings (the system's unless the reader is
// given others), so the decisions - the translation, the fixed record, the texts and their
// bounds - are tested on presented data and fuzzed natively. The data block is owned here and
// freed on every path.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/types.h"

// The system's version calls, as the routines use them.
struct VersionReadings {
    // GetFileVersionInfoSizeA: the size of the file's version data, 0 when it has none.
    DWORD (*pfnGetSize)(const char* pszPath);
    // GetFileVersionInfoA into nSize bytes at pData; nonzero on success.
    int (*pfnGetData)(const char* pszPath, DWORD nSize, void* pData);
    // VerQueryValueA: *ppValue and *pnLength of the sub-block; nonzero when it exists.
    int (*pfnQuery)(const void* pData, const char* pszSubBlock, const void** ppValue, UINT* pnLength);
};

VersionReadings SystemVersionReadings();

// Four version numbers: major, minor, build, revision.
struct VersionNumbers {
    DWORD dw[4];
};

class CVersionData {
public:
    // Over the system's version calls, or over the given ones.
    CVersionData();
    explicit CVersionData(const VersionReadings& readings);

    // Reads the version data of the file (its path cut to 260 bytes); false when the file has
    // none or it cannot be read.
    bool Load(const char* pszPath);

    // The fixed record's file and product versions; false without a whole record (a value
    // counts only as far as the data holds it, whatever length is reported; one that lies at
    // or past the end of the data is absent, as for the translation and the texts).
    bool FixedVersions(VersionNumbers* pFile, VersionNumbers* pProduct) const;
    // The first pair of "\VarFileInfo\Translation", else the first of 0409 with 04E4, 04B0
    // and 0 whose FileVersion text exists; false when none is found.
    bool Translation(WORD* pwLanguage, WORD* pwCodePage) const;
    // The text of the named string under the translation: a pointer into the data and the
    // length up to its first zero, never past what the system reported. False when missing.
    bool Text(WORD wLanguage, WORD wCodePage, const char* pszName, const char** ppText, int* pnLength) const;

private:
    // The system's query; false also for a value that does not begin inside the data.
    bool Query(const char* pszSubBlock, const void** ppValue, UINT* pnLength) const;
    // nLength cut to what the data holds from pValue (a value Query found) on.
    std::size_t WithinData(const void* pValue, UINT nLength) const;
    VersionReadings m_readings;
    std::vector<BYTE> m_data;
};

// The texts GetFileInfo reads, in the order it queries them: the string's name, its slot in
// FILEINFO (FileInfoText), its flag bit, and whether an empty text still sets the bit.
struct VersionTextField {
    const char* pszName;
    int nSlot;
    DWORD dwFlag;
    bool bEmptySetsFlag;
};
extern const VersionTextField kVersionTextFields[11];

// The six fields of a local file time from its MS-DOS date and time words: year, month, day,
// hour, minute, second (two-second steps).
void SplitDosDateTime(WORD wDate, WORD wTime, int anFields[6]);

// The version numbers of a FileVersion text: decimal numbers before the first dot, before
// the second, and then before and after a third (atoi-style: leading blanks, a sign, digits).
// Numbers after a missing dot read 0 ("5" gives 5.0.0.0, "5.1" gives 5.1.0.0).
VersionNumbers ParseFileVersionText(const char* pszText);
