// path_macros.h - expanding "$(NAME)" macros in path and value templates.
//
// One step expands the first macro of the table that occurs (table order first, then its
// first occurrence); the whole expansion repeats steps until one changes nothing, at most
// 64 of them. The parsing and expanding are portable: what the macros read (folders,
// registry, environment, INI files) comes through a record of sources, the system's by
// default, so that tests and fuzzing present their own.
#pragma once

#include "framework/string.h"

// Roots of the registry macros: "HKCU", "HKCR", "HKU", and anything else HKEY_LOCAL_MACHINE.
enum PathMacroRoot { kMacroRootLocalMachine, kMacroRootCurrentUser, kMacroRootClassesRoot, kMacroRootUsers };

// What a registry read found.
enum PathMacroRegResult { kMacroRegRead, kMacroRegKeyMissing, kMacroRegValueMissing };

struct PathMacroSources {
    CString (*pfnWindowsDir)();      // GetWindowsDir, 261 bytes
    CString (*pfnSystemDir)();       // GetSystemDirectoryA, 261 bytes
    CString (*pfnTempDir)();         // GetTempPathA, 261 bytes, with its closing backslash
    CString (*pfnInstallPath)();     // "InstallPath" of the host product, empty when missing
    // The value read (for reading only) into 1024 bytes, as text up to its first zero; a value
    // that needs more counts as missing.
    PathMacroRegResult (*pfnReadRegistry)(PathMacroRoot root, const char* pszKey, const char* pszValue,
                                          CString* pstrText);
    // ExpandEnvironmentStringsA of the text.
    CString (*pfnExpandEnvironment)(const char* pszText);
    // GetPrivateProfileStringA into 2048 bytes with the given default.
    CString (*pfnReadIni)(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault);
};

PathMacroSources SystemPathMacroSources();

enum { kPathMacroPassLimit = 64, kPathMacroExpansionLimit = 260 };

// The fixed parts of the macros ("$(WINDIR)", ..., "$(REG_", ..., "$(INIEX_"), in the order
// in which they are tried.
enum { kPathMacroCount = 13 };
extern const char* const kPathMacroNames[kPathMacroCount];

// The macro a step expands: the first of the table that occurs in the nLength bytes at
// pchText (starting on a character), at its first occurrence (*pnPos); its index in
// kPathMacroNames, or -1 (and *pnPos -1) when none occurs.
int FindFirstPathMacro(const char* pchText, int nLength, int* pnPos);

// The whole expansion and one step, over the system's sources.
CString ExpandPathMacros(const char* pszTemplate);
CString ExpandFirstPathMacro(const char* pszText);

// The same over the given sources; *pnPasses (when given) receives the number of steps run.
CString ExpandPathMacrosWith(const PathMacroSources& sources, const char* pszTemplate, int* pnPasses = nullptr);
CString ExpandFirstPathMacroWith(const PathMacroSources& sources, const char* pszText);

// The root key a root text names (exact, case-sensitive).
PathMacroRoot PathMacroRootOf(const CString& strRoot);
