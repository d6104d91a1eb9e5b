// os_version.h - which Windows the module runs on. Every check asks the system afresh and
// answers 1 or 0; nothing is cached.
#pragma once

#include "framework/types.h"

// Platform ids of the version record.
enum : DWORD { kPlatformWin32s = 0, kPlatformWin9x = 1, kPlatformNt = 2 };

// The system's version record, as far as the checks read it. The basic record (size 148)
// fills the first five fields; the extended record (size 156) also the suite mask and the
// product type.
struct OsVersionRecord {
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
    WORD wSuiteMask;
    BYTE wProductType;
};

enum OsRecordKind { kBasicVersionRecord, kExtendedVersionRecord };

// The raw readings the checks decide on. Each check below has a twin that decides on
// readings it is given (tests present what no machine here can: a server product type, a
// refused query); the check itself passes the system's.
struct OsReadings {
    // Fills *pRecord from the system's record of the given kind; 0 when the system refuses.
    int (*pfnQueryVersion)(OsRecordKind kind, OsVersionRecord* pRecord);
    // Reads value pszName of HKEY_LOCAL_MACHINE "SYSTEM\CurrentControlSet\Control\ProductOptions"
    // ("ProductType", "ProductSuite"), whatever its type, into pBuffer (nSize bytes); 0 when
    // the key cannot be opened or the value cannot be read into the buffer.
    int (*pfnReadProductOption)(const char* pszName, char* pBuffer, DWORD nSize);
};

OsReadings SystemOsReadings();

int IsWin32s();
int IsWin9xFamily();
int IsWindows95();
int IsWindows95Osr2();
int IsWindows95Osr25();
int IsWindows98();
int IsWindows98Se();
int IsWindowsMe();
// The second entry point with IsWindowsMe's answer.
int IsWindowsMillennium();
int IsNtFamily();
int IsNtMajor(DWORD dwMajor);
int IsNtAtLeast(DWORD dwMajor, DWORD dwMinor);
int IsNt4();
int IsWindows2000();
int IsWindows2000OrLater();
int IsXpOrLater();
int IsXpWorkstation();
int IsXpHome();
int IsXpProfessional();
int IsServer2003();
int IsNtWorkstation();
int IsNtServer();
// The process's token lists the built-in Administrators group (NT family only).
int IsUserAdmin();

// Stores the platform id, the major and minor versions, the build's low 16 bits and the
// service-pack text (pszServicePack: at least 128 bytes) of the basic record; zeros and an
// empty text when the query fails. Returns IsNtFamily().
int GetOsVersion(DWORD* pdwPlatformId, DWORD* pdwMajor, DWORD* pdwMinor, DWORD* pdwBuild, char* pszServicePack);

// The same decisions on the given readings.
int IsWin32sWith(const OsReadings& readings);
int IsWin9xFamilyWith(const OsReadings& readings);
int IsWindows95With(const OsReadings& readings);
int IsWindows95Osr2With(const OsReadings& readings);
int IsWindows95Osr25With(const OsReadings& readings);
int IsWindows98With(const OsReadings& readings);
int IsWindows98SeWith(const OsReadings& readings);
int IsWindowsMeWith(const OsReadings& readings);
int IsWindowsMillenniumWith(const OsReadings& readings);
int IsNtFamilyWith(const OsReadings& readings);
int IsNtMajorWith(const OsReadings& readings, DWORD dwMajor);
int IsNtAtLeastWith(const OsReadings& readings, DWORD dwMajor, DWORD dwMinor);
int IsNt4With(const OsReadings& readings);
int IsWindows2000With(const OsReadings& readings);
int IsWindows2000OrLaterWith(const OsReadings& readings);
int IsXpOrLaterWith(const OsReadings& readings);
int IsXpWorkstationWith(const OsReadings& readings);
int IsXpHomeWith(const OsReadings& readings);
int IsXpProfessionalWith(const OsReadings& readings);
int IsServer2003With(const OsReadings& readings);
int IsNtWorkstationWith(const OsReadings& readings);
int IsNtServerWith(const OsReadings& readings);
// The token is the running process's whatever the readings: they decide only the family.
int IsUserAdminWith(const OsReadings& readings);
int GetOsVersionWith(const OsReadings& readings, DWORD* pdwPlatformId, DWORD* pdwMajor, DWORD* pdwMinor,
                     DWORD* pdwBuild, char* pszServicePack);
