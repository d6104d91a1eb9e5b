// file_info.h - file version information: executable kind, PE checksum and link date, file
// time and size, the version resource's numbers, translation and texts, and all of it at
// once in a FILEINFO record. A host may include this header alone.
//
// Paths are ANSI byte strings. Each routine opens the file or reads its version data afresh
// (read-only, shared for reading) and releases it before returning. Routines with a success
// flag return 1 or 0; their outputs mean something only on success unless stated.
#pragma once

#include "framework/types.h"

// The bits of GetFileInfo's flag word.
enum : DWORD {
    FI_DATETIME = 0x1,
    FI_FILEVERSION = 0x2,
    FI_PRODUCTVERSION = 0x4,
    FI_FILEVERSIONTEXT = 0x8,
    FI_PRODUCTVERSIONTEXT = 0x10,
    FI_TRANSLATION = 0x20,
    FI_SIZE = 0x40,
    FI_CHECKSUM = 0x80,
    FI_LINKDATE = 0x100,
    FI_COMMENTS = 0x200,
    FI_COMPANYNAME = 0x400,
    FI_PRODUCTNAME = 0x800,
    FI_LEGALCOPYRIGHT = 0x1000,
    FI_FILEDESCRIPTION = 0x2000,
    FI_INTERNALNAME = 0x4000,
    FI_LEGALTRADEMARKS = 0x8000,
    FI_PRIVATEBUILD = 0x10000,
    FI_SPECIALBUILD = 0x20000,
};

// The text slots of FILEINFO, in record order.
enum FileInfoText {
    FIT_COMMENTS,
    FIT_COMPANYNAME,
    FIT_PRODUCTNAME,
    FIT_LEGALCOPYRIGHT,
    FIT_FILEDESCRIPTION,
    FIT_INTERNALNAME,
    FIT_LEGALTRADEMARKS,
    FIT_PRIVATEBUILD,
    FIT_SPECIALBUILD,
    FIT_FILEVERSION,
    FIT_PRODUCTVERSION,
    FIT_COUNT
};

// A caller-owned buffer for one text: nCapacity bytes, the terminating zero included.
struct FILEINFOTEXT {
    char* pszBuffer;
    std::int32_t nCapacity;
};

struct FILEINFO {
    std::int32_t nYear, nMonth, nDay, nHour, nMinute, nSecond;  // local last-write time
    DWORD dwFileVersion[4];     // major, minor, build, revision
    DWORD dwProductVersion[4];
    WORD wLanguage;             // the translation the texts were read under
    WORD wCodePage;
    DWORD dwFileSize;           // low 32 bits of the size
    DWORD dwCheckSum;           // PE image checksum
    DWORD dwLinkDate;           // PE link time stamp (seconds since 1970, UTC)
    FILEINFOTEXT texts[FIT_COUNT];  // set by the caller; GetFileInfo fills the buffers only
};

// -1 the file cannot be opened, is not "MZ", or its new header cannot be reached (logged as
// "  File %s is invalid file"); 0 DOS; 1 "NE"; 2 "LE"; 3 "PE" 0 0 (ExecutableKind).
int GetExecutableType(const char* pszPath);
int GetFileTranslation(const char* pszPath, WORD* pwLanguage, WORD* pwCodePage);
int GetFileVersionNumbers(const char* pszPath, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, DWORD* pdwRevision);
int GetFileVersionFromText(const char* pszPath, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, DWORD* pdwRevision);
// The text routines copy the text (cut to nCapacity - 1 bytes, never halving a double-byte
// character) and answer 1 whenever the text exists, empty or not; else the buffer stays.
int GetFileComments(const char* pszPath, char* pszBuffer, int nCapacity);
int GetFileDescription(const char* pszPath, char* pszBuffer, int nCapacity);
int GetFileCompanyName(const char* pszPath, char* pszBuffer, int nCapacity);
int GetFileProductName(const char* pszPath, char* pszBuffer, int nCapacity);
int GetFileCopyright(const char* pszPath, char* pszBuffer, int nCapacity);
int GetFileCheckSum(const char* pszPath, DWORD* pdwCheckSum);
int GetFileLinkDate(const char* pszPath, DWORD* pdwLinkDate);
int GetFileDateTime(const char* pszPath, int* pnYear, int* pnMonth, int* pnDay, int* pnHour, int* pnMinute,
                    int* pnSecond);
// The low 32 bits of the size (0xFFFFFFFF when the size query fails); 1 when the file opened.
int GetFileByteSize(const char* pszPath, DWORD* pdwSize);
int CanOpenFile(const char* pszPath);
// 1 when the path's attributes can be read (a folder counts).
int FileExists(const char* pszPath);
// Fills the record and returns its flag word, or -1 when the new header cannot be reached.
int GetFileInfo(const char* pszPath, FILEINFO* pInfo);
// The version of this library of routines: 2.10.31.238. Always 1.
int GetInfoLibVersion(DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, DWORD* pdwRevision);
