// path_macros.cpp - the macro table, the parameter forms and one expansion step.
#include "fileinfo/path_macros.h"

#include <cstring>
#include <utility>

#include "fileinfo/text/text_buffer.h"
#include "fileinfo/text/text_fields.h"
#include "fileinfo/text/text_search.h"
#include "framework/mbcs.h"
#include "framework/no_throw.h"

namespace {

const char kNotFound[] = "%NOTFOUND%";
const char kIniMissing[] = "QLNXEMPTY";
const char kUnderscoreMarker[] = "<US>";
const char kNoCutMarker[] = "<EMPTY>";

enum MacroKind {
    kWinDir, kWinSys, kWinTmp, kUnknown, kQuill, kExecDrive, kCommonDocs, kProgramFiles,
    kReg, kReg2, kRegEx, kEnv, kIniEx
};

struct MacroName {
    MacroKind kind;
    const char* pszName;  // the fixed part searched for
};

// Table order is the order of the search.
constexpr MacroName kMacros[kPathMacroCount] = {
    {kWinDir, "$(WINDIR)"},         {kWinSys, "$(WINSYS)"},       {kWinTmp, "$(WINTMP)"},
    {kUnknown, "$(UNKNOWN)"},       {kQuill, "$(QUILL)"},         {kExecDrive, "$(QLNEXECDRV)"},
    {kCommonDocs, "$(COMMONDOCS)"}, {kProgramFiles, "$(PROGRAMFILES)"},
    {kReg, "$(REG_"},               {kReg2, "$(REG2_"},           {kRegEx, "$(REGEX_"},
    {kEnv, "$(ENV_"},               {kIniEx, "$(INIEX_"},
};

// The names' lengths, worked out by the compiler.
struct MacroNameLengths {
    int an[kPathMacroCount];
    constexpr MacroNameLengths() : an() {
        for (int m = 0; m < kPathMacroCount; ++m)
            while (kMacros[m].pszName[an[m]] != '\0') ++an[m];
    }
};
constexpr MacroNameLengths kNameLengths;

// For each byte that follows "$(", the macros whose names go on with it: a run of the table
// (first, end), which the names' order makes whole.
struct MacroNameStarts {
    signed char anFirst[128];
    signed char anEnd[128];
    constexpr MacroNameStarts() : anFirst(), anEnd() {
        for (int m = kPathMacroCount - 1; m >= 0; --m) {
            const int c = kMacros[m].pszName[2];
            if (anEnd[c] == 0) anEnd[c] = static_cast<signed char>(m + 1);
            anFirst[c] = static_cast<signed char>(m);
        }
    }
    constexpr bool RunsAreWhole() const {
        for (int m = 0; m < kPathMacroCount; ++m) {
            const int c = kMacros[m].pszName[2];
            for (int n = anFirst[c]; n < anEnd[c]; ++n)
                if (kMacros[n].pszName[2] != c) return false;
        }
        return true;
    }
};
constexpr MacroNameStarts kNameStarts;
static_assert(kNameStarts.RunsAreWhole(), "names that go on alike after \"$(\" stand together in the table");

// Whether the name stands at p, whose first two bytes are "$(" (nLeft bytes there).
bool NameAt(const char* p, int nLeft, int nMacro) {
    const int nName = kNameLengths.an[nMacro];
    if (nName > nLeft) return false;
    const char* pszName = kMacros[nMacro].pszName;
    for (int k = 2; k < nName; ++k)
        if (p[k] != pszName[k]) return false;
    return true;
}

int Length(const char* psz) { return static_cast<int>(std::strlen(psz)); }

// The text cut to the expansion limit, never inside a double-byte character.
CString Limit(const CString& strText) {
    char szText[kPathMacroExpansionLimit + 1];
    CopyToBuffer(strText, strText.GetLength(), szText, sizeof szText);
    return CString(szText);
}

// Splits pchText (nLength bytes) at the first occurrence of the separator: the part before
// it, and in *pstrRest what follows. Without the separator (or with an empty one) the whole
// text is the part and the rest is empty; *pbFound says which.
CString SplitAt(const char* pchText, int nLength, const CString& strSep, CString* pstrRest, bool* pbFound = nullptr) {
    const int nAt = FindText(pchText, nLength, 0, strSep, strSep.GetLength());
    if (pbFound != nullptr) *pbFound = nAt >= 0;
    if (nAt < 0) {
        pstrRest->Empty();
        return CString(pchText, nLength);
    }
    const int nAfter = nAt + strSep.GetLength();
    *pstrRest = CString(pchText + nAfter, nLength - nAfter);
    return CString(pchText, nAt);
}

CString SplitAt(const CString& strText, const CString& strSep, CString* pstrRest, bool* pbFound = nullptr) {
    const CString strCopy = strText;
    return SplitAt(strCopy, strCopy.GetLength(), strSep, pstrRest, pbFound);
}

// The fields of the "$(REGEX_" and "$(INIEX_" forms: the separator up to the first "_", then
// three fields split at it and, after a third separator, the cut text.
struct SeparatedFields {
    CString strFirst, strSecond, strThird, strCut;
    bool bCut;
};

SeparatedFields SplitSeparated(const CString& strParams) {
    SeparatedFields fields;
    CString strRest;
    CString strSep = SplitAt(strParams, "_", &strRest);
    if (strSep == kUnderscoreMarker) strSep = "_";
    CString strAfter;
    fields.strFirst = SplitAt(strRest, strSep, &strAfter);
    fields.strSecond = SplitAt(strAfter, strSep, &strRest);
    bool bThird = false;
    fields.strThird = SplitAt(strRest, strSep, &strAfter, &bThird);
    fields.bCut = bThird && strAfter != kNoCutMarker && !strAfter.IsEmpty();
    if (fields.bCut) fields.strCut = strAfter;
    return fields;
}

// A cut text is removed wherever it occurs.
CString RemoveCut(const CString& strValue, const SeparatedFields& fields) {
    return fields.bCut ? ReplaceString(strValue, fields.strCut, "") : strValue;
}

struct Expansion {
    CString strText;  // E
    int nConsumed;    // K, from pos
};

// The parameters of a macro closed by the first ")" after its "$(": the text after the
// prefix up to it; without one, the rest of the text. *pnConsumed runs through the ")".
CString ClosedParameters(const CString& strText, int nPos, int nPrefix, int* pnConsumed) {
    const int nLength = strText.GetLength();
    const int nClose = FindText(strText, nLength, nPos + 2, ")", 1);
    const int nEnd = nClose >= 0 ? nClose : nLength;
    *pnConsumed = (nClose >= 0 ? nClose + 1 : nLength) - nPos;
    const int nStart = nPos + nPrefix;
    return nEnd > nStart ? strText.Mid(nStart, nEnd - nStart) : CString();
}

bool BackslashAt(const CString& strText, int nAt) { return nAt < strText.GetLength() && strText[nAt] == '\\'; }

Expansion ExpandRegistry(const PathMacroSources& sources, MacroKind kind, const CString& strText, int nPos) {
    Expansion e;
    const int nPrefix = kind == kReg ? 6 : kind == kReg2 ? 7 : 8;
    const CString strParams = ClosedParameters(strText, nPos, nPrefix, &e.nConsumed);
    CString strRoot, strKey, strValue, strRest;
    SeparatedFields fields;
    fields.bCut = false;
    if (kind == kRegEx) {
        fields = SplitSeparated(strParams);
        strRoot = fields.strFirst;
        strKey = fields.strSecond;
        strValue = fields.strThird;
    } else {
        const char* pszSep = kind == kReg ? "_" : ";";
        strRoot = SplitAt(strParams, pszSep, &strRest);
        strKey = SplitAt(strRest, pszSep, &strValue);
    }
    CString strRead;
    if (sources.pfnReadRegistry(PathMacroRootOf(strRoot), strKey, strValue, &strRead) == kMacroRegRead) {
        e.strText = Limit(RemoveCut(strRead, fields));
    } else {
        e.strText = kNotFound;
        if (BackslashAt(strText, nPos + e.nConsumed)) ++e.nConsumed;
    }
    return e;
}

Expansion ExpandEnv(const PathMacroSources& sources, const CString& strText, int nPos) {
    Expansion e;
    const int nLength = strText.GetLength();
    const char* pch = strText;
    // The ")" that brings the depth back to 0 closes the macro (its own "(" is the first met).
    int nDepth = 0;
    int nClose = -1;
    for (int i = nPos; i < nLength; i += AnsiCharLength(pch + i, nLength - i)) {
        const int n = AnsiCharLength(pch + i, nLength - i);
        if (n != 1) continue;
        if (pch[i] == '(') ++nDepth;
        if (pch[i] == ')' && --nDepth == 0) {
            nClose = i;
            break;
        }
    }
    const int nEnd = nClose >= 0 ? nClose : nLength;
    e.nConsumed = (nClose >= 0 ? nClose + 1 : nLength) - nPos;
    const int nStart = nPos + 6;
    CString strName = nEnd > nStart ? strText.Mid(nStart, nEnd - nStart) : CString();
    CString strVariable = "%";
    strVariable += strName;
    strVariable += "%";
    e.strText = Limit(sources.pfnExpandEnvironment(strVariable));
    return e;
}

Expansion ExpandIni(const PathMacroSources& sources, const CString& strText, int nPos) {
    Expansion e;
    const SeparatedFields fields = SplitSeparated(ClosedParameters(strText, nPos, 8, &e.nConsumed));
    const CString strRead = sources.pfnReadIni(fields.strFirst, fields.strSecond, fields.strThird, kIniMissing);
    e.strText = strRead == kIniMissing ? CString(kNotFound) : Limit(RemoveCut(strRead, fields));
    return e;
}

// "$(COMMONDOCS)" and "$(PROGRAMFILES)": a fixed value under HKEY_LOCAL_MACHINE.
Expansion ExpandFixedValue(const PathMacroSources& sources, const char* pszKey, const char* pszValue,
                           const CString& strText, int nPos, int nName) {
    Expansion e;
    e.nConsumed = nName;
    CString strRead;
    const PathMacroRegResult result = sources.pfnReadRegistry(kMacroRootLocalMachine, pszKey, pszValue, &strRead);
    if (result == kMacroRegRead) {
        e.strText = Limit(strRead);
        return e;
    }
    if (result == kMacroRegKeyMissing) e.strText = kNotFound;
    if (BackslashAt(strText, nPos + nName)) ++e.nConsumed;
    return e;
}

Expansion Expand(const PathMacroSources& sources, const MacroName& macro, const CString& strText, int nPos) {
    const int nName = Length(macro.pszName);
    Expansion e;
    e.nConsumed = nName;
    switch (macro.kind) {
        case kWinDir: e.strText = Limit(sources.pfnWindowsDir()); break;
        case kWinSys: e.strText = Limit(sources.pfnSystemDir()); break;
        case kWinTmp: {
            CString strTemp = sources.pfnTempDir();
            const int n = strTemp.GetLength();
            if (n > 0 && strTemp[n - 1] == '\\') strTemp = strTemp.Left(n - 1);
            e.strText = Limit(strTemp);
            break;
        }
        case kUnknown: break;
        case kQuill: e.strText = Limit(sources.pfnInstallPath()); break;
        case kExecDrive: {
            // The drive alone, like the fallback.
            const CString strPath = sources.pfnInstallPath();
            e.strText = strPath.GetLength() >= 2 && strPath[1] == ':' ? strPath.Left(2) : CString("C:");
            break;
        }
        case kCommonDocs:
            return ExpandFixedValue(sources, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                    "Common Documents", strText, nPos, nName);
        case kProgramFiles:
            return ExpandFixedValue(sources, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", strText,
                                    nPos, nName);
        case kReg:
        case kReg2:
        case kRegEx: return ExpandRegistry(sources, macro.kind, strText, nPos);
        case kEnv: return ExpandEnv(sources, strText, nPos);
        case kIniEx: return ExpandIni(sources, strText, nPos);
    }
    return e;
}

}  // namespace

const char* const kPathMacroNames[kPathMacroCount] = {
    kMacros[0].pszName, kMacros[1].pszName, kMacros[2].pszName,  kMacros[3].pszName,  kMacros[4].pszName,
    kMacros[5].pszName, kMacros[6].pszName, kMacros[7].pszName,  kMacros[8].pszName,  kMacros[9].pszName,
    kMacros[10].pszName, kMacros[11].pszName, kMacros[12].pszName,
};

int FindFirstPathMacro(const char* pchText, int nLength, int* pnPos) {
    // One pass, a character at a time: at each "$(" the macros before the best one found so
    // far are tried. A macro found first where none before it has occurred yet is found at
    // its first occurrence, and no later position can give a macro before the best. The
    // names are single bytes, so a match that starts on a character ends on one.
    int nBest = kPathMacroCount;
    int nBestPos = -1;
    const int nLast = nLength - 1;  // a macro needs its "$(" and more
    for (int i = 0; i < nLast;) {
        const unsigned char ch = static_cast<unsigned char>(pchText[i]);
        // A byte below 0x80 is never a lead byte, in any double-byte code page.
        if (ch >= 0x80) {
            i += AnsiCharLength(pchText + i, nLength - i);
            continue;
        }
        if (ch == '$' && pchText[i + 1] == '(' && i + 2 < nLength) {
            const unsigned char chName = static_cast<unsigned char>(pchText[i + 2]);
            const int nEnd = chName < 0x80 ? kNameStarts.anEnd[chName] : 0;
            for (int m = chName < 0x80 ? kNameStarts.anFirst[chName] : 0; m < nEnd && m < nBest; ++m) {
                if (NameAt(pchText + i, nLength - i, m)) {
                    nBest = m;
                    nBestPos = i;
                    break;
                }
            }
            if (nBest == 0) break;
        }
        ++i;
    }
    if (pnPos != nullptr) *pnPos = nBestPos;
    return nBest < kPathMacroCount ? nBest : -1;
}

PathMacroRoot PathMacroRootOf(const CString& strRoot) {
    if (strRoot == "HKCU") return kMacroRootCurrentUser;
    if (strRoot == "HKCR") return kMacroRootClassesRoot;
    if (strRoot == "HKU") return kMacroRootUsers;
    return kMacroRootLocalMachine;
}

CString ExpandFirstPathMacroWith(const PathMacroSources& sources, const char* pszText) {
    return NoThrow<CString>(CString(pszText), [&]() -> CString {
        const CString strText(pszText != nullptr ? pszText : "");
        int nPos = -1;
        const int nMacro = FindFirstPathMacro(strText, strText.GetLength(), &nPos);
        if (nMacro < 0) return strText;
        const Expansion e = Expand(sources, kMacros[nMacro], strText, nPos);
        int nAfter = nPos + e.nConsumed;
        if (nPos == 0 && e.strText.IsEmpty() && BackslashAt(strText, nAfter)) ++nAfter;
        CString strResult = strText.Left(nPos);
        strResult += e.strText;
        strResult += strText.Mid(nAfter);
        return strResult;
    });
}

CString ExpandPathMacrosWith(const PathMacroSources& sources, const char* pszTemplate, int* pnPasses) {
    return NoThrow<CString>(CString(pszTemplate), [&]() -> CString {
        CString strText(pszTemplate != nullptr ? pszTemplate : "");
        int nPasses = 0;
        // A source whose value holds a macro that yields itself again would go on for ever.
        while (nPasses < kPathMacroPassLimit) {
            ++nPasses;
            CString strNext = ExpandFirstPathMacroWith(sources, strText);
            if (strNext == strText) break;
            strText = std::move(strNext);
        }
        if (pnPasses != nullptr) *pnPasses = nPasses;
        return strText;
    });
}

CString ExpandPathMacros(const char* pszTemplate) { return ExpandPathMacrosWith(SystemPathMacroSources(), pszTemplate); }

CString ExpandFirstPathMacro(const char* pszText) { return ExpandFirstPathMacroWith(SystemPathMacroSources(), pszText); }
