// file_view.cpp - showing what the file version routines read from one file.
#include "host/qlncheck/file_view.h"

#include <cstdio>
#include <vector>

#include "fileinfo/file_info.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/text_output.h"

namespace {

// Size in bytes of each text buffer. Read uses it both to allocate a buffer and to tell
// GetFileInfo its length, so the two must stay the same number.
const int kSlotSize = 1024;

struct FlagName {
    DWORD dwFlag;
    const char* pszName;
};

// The JSON "flags" list follows this order. A bit without a row here is missing from that list,
// though it still counts in the "result" number.
const FlagName kFlagNames[] = {
    {FI_DATETIME, "FI_DATETIME"},
    {FI_FILEVERSION, "FI_FILEVERSION"},
    {FI_PRODUCTVERSION, "FI_PRODUCTVERSION"},
    {FI_FILEVERSIONTEXT, "FI_FILEVERSIONTEXT"},
    {FI_PRODUCTVERSIONTEXT, "FI_PRODUCTVERSIONTEXT"},
    {FI_TRANSLATION, "FI_TRANSLATION"},
    {FI_SIZE, "FI_SIZE"},
    {FI_CHECKSUM, "FI_CHECKSUM"},
    {FI_LINKDATE, "FI_LINKDATE"},
    {FI_COMMENTS, "FI_COMMENTS"},
    {FI_COMPANYNAME, "FI_COMPANYNAME"},
    {FI_PRODUCTNAME, "FI_PRODUCTNAME"},
    {FI_LEGALCOPYRIGHT, "FI_LEGALCOPYRIGHT"},
    {FI_FILEDESCRIPTION, "FI_FILEDESCRIPTION"},
    {FI_INTERNALNAME, "FI_INTERNALNAME"},
    {FI_LEGALTRADEMARKS, "FI_LEGALTRADEMARKS"},
    {FI_PRIVATEBUILD, "FI_PRIVATEBUILD"},
    {FI_SPECIALBUILD, "FI_SPECIALBUILD"},
};

// The texts in record order with the bit that says each was found.
struct TextName {
    // Index into both FileReading::slots and info.texts, so it must be below FIT_COUNT.
    int nSlot;
    DWORD dwFlag;
    const char* pszName;
};

// The version texts hang on the ...TEXT bits, not on FI_FILEVERSION and FI_PRODUCTVERSION, which
// stand for the numeric versions.
const TextName kTextNames[] = {
    {FIT_COMMENTS, FI_COMMENTS, "Comments"},
    {FIT_COMPANYNAME, FI_COMPANYNAME, "CompanyName"},
    {FIT_PRODUCTNAME, FI_PRODUCTNAME, "ProductName"},
    {FIT_LEGALCOPYRIGHT, FI_LEGALCOPYRIGHT, "LegalCopyright"},
    {FIT_FILEDESCRIPTION, FI_FILEDESCRIPTION, "FileDescription"},
    {FIT_INTERNALNAME, FI_INTERNALNAME, "InternalName"},
    {FIT_LEGALTRADEMARKS, FI_LEGALTRADEMARKS, "LegalTrademarks"},
    {FIT_PRIVATEBUILD, FI_PRIVATEBUILD, "PrivateBuild"},
    {FIT_SPECIALBUILD, FI_SPECIALBUILD, "SpecialBuild"},
    {FIT_FILEVERSION, FI_FILEVERSIONTEXT, "FileVersion"},
    {FIT_PRODUCTVERSION, FI_PRODUCTVERSIONTEXT, "ProductVersion"},
};

// Everything the view shows, read once.
struct FileReading {
    int nKind;
    int nResult;
    DWORD dwFlags;  // the result's bits; none for -1
    // Its texts point into the buffers of slots below. A copied FileReading would still point at
    // the buffers of the one it was copied from, so fill one in place and pass it by pointer or
    // reference.
    FILEINFO info;
    std::vector<std::vector<char>> slots;
    // Tells whether adwFromText holds a version. It comes from a call of its own and has no bit in
    // dwFlags.
    bool bVersionFromText;
    DWORD adwFromText[4];
};

void Read(const std::string& path, FileReading* pReading) {
    pReading->nKind = GetExecutableType(path.c_str());
    // The buffers must exist before their addresses are handed out on the next line, and slots
    // must not be resized after that. They start zeroed, so a text that is not filled in reads as
    // empty.
    pReading->slots.assign(FIT_COUNT, std::vector<char>(kSlotSize, '\0'));
    for (int i = 0; i < FIT_COUNT; ++i) pReading->info.texts[i] = FILEINFOTEXT{pReading->slots[i].data(), kSlotSize};
    pReading->nResult = GetFileInfo(path.c_str(), &pReading->info);
    // As a DWORD, -1 has every bit set, and a failed call would look as if every field had been
    // found. Zero makes both views leave out the fields that depend on a bit.
    pReading->dwFlags = pReading->nResult == -1 ? 0 : static_cast<DWORD>(pReading->nResult);
    DWORD* p = pReading->adwFromText;
    pReading->bVersionFromText = GetFileVersionFromText(path.c_str(), &p[0], &p[1], &p[2], &p[3]) != 0;
}

// A template because the time fields are signed and the version parts are DWORDs. The numbers 1, 2
// and 3 give "[1, 2, 3]", and a count of 0 gives "[]".
template <class T>
std::string Numbers(const T* p, int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + std::to_string(p[i]);
    return out + "]";
}

// The casts match %lu whatever type DWORD is. Four numbers of up to ten digits, three dots and the
// end byte take 44 of the 64 bytes.
std::string Dotted(const DWORD* p) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(p[0]), static_cast<unsigned long>(p[1]),
                  static_cast<unsigned long>(p[2]), static_cast<unsigned long>(p[3]));
    return sz;
}

const char* KindName(int nKind) {
    switch (nKind) {
        case 0: return "DOS";
        case 1: return "NE";
        case 2: return "LE";
        case 3: return "PE";
        // Any other value, negative ones included, gets this text; the views print the number as
        // well.
        default: return "not an executable";
    }
}

}  // namespace

std::string FileInfoJson(const std::string& path) {
    FileReading r;
    Read(path, &r);
    const FILEINFO& info = r.info;
    std::string out = "{" + JsonDocumentHead(kFileSchema) + ", \"path\": " + JsonQuote(AnsiToUtf8(path.c_str()));
    // The result is written as returned, so a failure shows as -1 together with an empty "flags"
    // list.
    out += ", \"kind\": " + std::to_string(r.nKind) + ", \"result\": " + std::to_string(r.nResult);
    out += ", \"flags\": [";
    bool bFirst = true;
    for (const FlagName& flag : kFlagNames) {
        if ((r.dwFlags & flag.dwFlag) == 0) continue;
        out += std::string(bFirst ? "" : ", ") + "\"" + flag.pszName + "\"";
        bFirst = false;
    }
    // Gathered into an array so that Numbers can write them; readers of the JSON depend on this
    // order, from year down to second.
    const std::int32_t anTime[] = {info.nYear, info.nMonth, info.nDay, info.nHour, info.nMinute, info.nSecond};
    out += "], \"time\": " + Numbers(anTime, 6);
    out += ", \"file_version\": " + Numbers(info.dwFileVersion, 4);
    out += ", \"product_version\": " + Numbers(info.dwProductVersion, 4);
    // null tells "no version found in the texts" from a version that really is 0.0.0.0.
    out += ", \"version_from_text\": " + (r.bVersionFromText ? Numbers(r.adwFromText, 4) : std::string("null"));
    out += ", \"language\": " + std::to_string(info.wLanguage) + ", \"code_page\": " + std::to_string(info.wCodePage);
    out += ", \"size\": " + std::to_string(info.dwFileSize) + ", \"checksum\": " + std::to_string(info.dwCheckSum);
    out += ", \"link_date\": " + std::to_string(info.dwLinkDate) + ", \"texts\": {";
    // Reset for the second list; otherwise the first text would be preceded by a comma.
    bFirst = true;
    for (const TextName& text : kTextNames) {
        // A text whose bit is clear is left out altogether, so a reader can tell it from one that
        // was found empty.
        if ((r.dwFlags & text.dwFlag) == 0) continue;
        out += std::string(bFirst ? "" : ", ") + "\"" + text.pszName + "\": " +
               JsonQuote(AnsiToUtf8(r.slots[text.nSlot].data()));
        bFirst = false;
    }
    // Closes "texts" and then the document.
    return out + "}}\n";
}

std::string FileInfoText(const std::string& path) {
    FileReading r;
    Read(path, &r);
    const FILEINFO& info = r.info;
    std::string out = "path: " + AnsiToUtf8(path.c_str()) + "\n";
    out += "kind: " + std::to_string(r.nKind) + " (" + KindName(r.nKind) + ")\n";
    char sz[128];
    // The hexadecimal part shows the cleaned flags and not the raw result: a failure reads
    // "result: -1 (0x0)".
    std::snprintf(sz, sizeof sz, "result: %d (0x%lX)\n", r.nResult, static_cast<unsigned long>(r.dwFlags));
    out += sz;
    // In this view a field without its bit gets no line at all, whereas the JSON writes the
    // numeric fields regardless and leaves the reader to look at "flags".
    if (r.dwFlags & FI_DATETIME) {
        std::snprintf(sz, sizeof sz, "time: %d/%02d/%02d %02d:%02d:%02d\n", static_cast<int>(info.nYear),
                      static_cast<int>(info.nMonth), static_cast<int>(info.nDay), static_cast<int>(info.nHour),
                      static_cast<int>(info.nMinute), static_cast<int>(info.nSecond));
        out += sz;
    }
    if (r.dwFlags & FI_SIZE) out += "size: " + std::to_string(info.dwFileSize) + "\n";
    if (r.dwFlags & FI_CHECKSUM) {
        // Eight hexadecimal digits here, but decimal in the JSON: a checksum of 107187 reads
        // 0001A2B3.
        std::snprintf(sz, sizeof sz, "checksum: %08lX\n", static_cast<unsigned long>(info.dwCheckSum));
        out += sz;
    }
    if (r.dwFlags & FI_LINKDATE) {
        std::snprintf(sz, sizeof sz, "link date: %08lX\n", static_cast<unsigned long>(info.dwLinkDate));
        out += sz;
    }
    if (r.dwFlags & FI_FILEVERSION) out += "file version: " + Dotted(info.dwFileVersion) + "\n";
    if (r.dwFlags & FI_PRODUCTVERSION) out += "product version: " + Dotted(info.dwProductVersion) + "\n";
    // Decided by its own result and not by dwFlags, so this line can appear even when GetFileInfo
    // failed.
    if (r.bVersionFromText) out += "version from text: " + Dotted(r.adwFromText) + "\n";
    if (r.dwFlags & FI_TRANSLATION) {
        // Also hexadecimal, unlike the JSON: language 1041 with code page 932 reads "0411 03a4".
        std::snprintf(sz, sizeof sz, "translation: %04x %04x\n", info.wLanguage, info.wCodePage);
        out += sz;
    }
    for (const TextName& text : kTextNames)
        if (r.dwFlags & text.dwFlag) out += std::string(text.pszName) + ": " + AnsiToUtf8(r.slots[text.nSlot].data()) + "\n";
    return out;
}
