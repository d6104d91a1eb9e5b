// file_info_test.cpp - the file version routines on files of every kind: byte-built headers
// (DOS, NE with a version resource, LE, cut and lying PE headers), the toolchain-built
// fixtures, folders and missing files, and presented version data for what no file shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fileinfo/exe_header.h"
#include "fileinfo/file_info.h"
#include "fileinfo/version_data.h"
#include "tests/fileinfo/fileinfo_test_support.h"
#include "tests/fileinfo/guarded_buffer.h"

namespace {

std::string Fixture(const char* pszName) { return BuildPath(std::string("fixtures/fileinfo/") + pszName); }

// FILEINFO with its eleven slots, each of the given capacity.
struct InfoWithSlots {
    explicit InfoWithSlots(int nCapacity = 1024) : buffers(FIT_COUNT, std::vector<char>(nCapacity + 16, '\xCC')) {
        std::memset(&info, 0x5A, sizeof info);
        for (int i = 0; i < FIT_COUNT; ++i) info.texts[i] = FILEINFOTEXT{buffers[i].data(), nCapacity};
    }
    std::string Text(int nSlot) const { return buffers[nSlot].data(); }
    FILEINFO info;
    std::vector<std::vector<char>> buffers;
};

const char kInvalidLine[] = "  File %s is invalid file";

std::string InvalidLine(const std::string& path) {
    std::string line = kInvalidLine;
    return line.replace(line.find("%s"), 2, path);
}

}  // namespace

TEST(FileInfo, FilesOfEveryKind) {
    ScratchFolder folder;
    const struct {
        const char* pszWhat;
        std::string bytes;
        int nKind;
        int nInfo;  // GetFileInfo's result
    } cases[] = {
        {"empty file", "", -1, FI_DATETIME | FI_SIZE},
        {"MZ alone", "MZ", 0, FI_DATETIME | FI_SIZE},
        {"text file", "just some text\r\n", -1, FI_DATETIME | FI_SIZE},
        {"DOS program", DosHeader(0, 300), 0, FI_DATETIME | FI_SIZE},
        {"LE header", DosHeader(0x40) + "LE" + std::string(100, '\0'), 2, FI_DATETIME | FI_SIZE},
        {"NE without resources", NeExecutable(""), 1, FI_DATETIME | FI_SIZE},
        {"PE at the last two bytes", DosHeader(198, 198) + "PE", 0, FI_DATETIME | FI_SIZE},
        {"PE signature only", PeFile(4), 3, FI_DATETIME | FI_SIZE},
        {"PE without a checksum", PeFile(91), 3, FI_DATETIME | FI_SIZE | FI_LINKDATE},
        {"PE header without resources", PeFile(252), 3, 0x1C1},
        {"negative offset", DosHeader(static_cast<std::int32_t>(0x80000000u), 100), -1, -1},
        {"offset 0xFFFFFFFC, negative", DosHeader(-4, 100), -1, -1},
        // Moving past the end succeeds; the read there gets no bytes: a DOS file.
        {"offset 0x7FFFFFFF, past the end", DosHeader(0x7FFFFFFF, 100), 0, FI_DATETIME | FI_SIZE},
        {"offset at the end", DosHeader(100, 100), 0, FI_DATETIME | FI_SIZE},
        {"offset one past the end", DosHeader(101, 100), 0, FI_DATETIME | FI_SIZE},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const std::string path = folder.Write("case" + std::to_string(i) + ".bin", cases[i].bytes);
        DebugLogLines log;
        EXPECT_EQ(GetExecutableType(path.c_str()), cases[i].nKind) << cases[i].pszWhat;
        InfoWithSlots slots;
        EXPECT_EQ(GetFileInfo(path.c_str(), &slots.info), cases[i].nInfo) << cases[i].pszWhat;
        if (cases[i].nInfo != -1) {
            EXPECT_EQ(slots.info.dwFileSize, cases[i].bytes.size()) << cases[i].pszWhat;
            EXPECT_EQ(slots.info.nSecond % 2, 0) << cases[i].pszWhat;
            EXPECT_GE(slots.info.nYear, 2000) << cases[i].pszWhat;
        }
        DWORD dwCheckSum = 0, dwLinkDate = 0;
        EXPECT_EQ(GetFileCheckSum(path.c_str(), &dwCheckSum), cases[i].nInfo != -1 && (cases[i].nInfo & FI_CHECKSUM))
            << cases[i].pszWhat;
        EXPECT_EQ(GetFileLinkDate(path.c_str(), &dwLinkDate), cases[i].nInfo != -1 && (cases[i].nInfo & FI_LINKDATE))
            << cases[i].pszWhat;
        // No version data for any of them: the version routines answer 0 with cleared outputs.
        DWORD adw[4] = {9, 9, 9, 9};
        EXPECT_EQ(GetFileVersionNumbers(path.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 0) << cases[i].pszWhat;
        EXPECT_EQ(adw[0] | adw[1] | adw[2] | adw[3], 0u) << cases[i].pszWhat;
        // The log line names the file exactly when the new header cannot be reached: once for
        // each of the four routines that read the headers (the version routine stops at -1 too).
        const std::vector<std::string> lines = log.Texts();
        const long nInvalid = std::count(lines.begin(), lines.end(), InvalidLine(path));
        EXPECT_EQ(nInvalid, cases[i].nInfo == -1 ? 5 : 0) << cases[i].pszWhat;
    }
}

TEST(FileInfo, SixteenBitProgramWithVersionResource) {
    const std::string block = VersionNode16(
        "VS_VERSION_INFO", FixedFileInfo(0x00030001, 0x00020004, 0x00030000, 0x00000001),
        {VersionNode16("StringFileInfo", "",
                       {VersionNode16("040904E4", "",
                                      {VersionString16("CompanyName", "Sixteen Bit Co"),
                                       VersionString16("FileDescription", "NE fixture"),
                                       VersionString16("FileVersion", "3.10.2.4")})}),
         VersionNode16("VarFileInfo", "", {VersionNode16("Translation", std::string("\x09\x04\xE4\x04", 4), {})})});
    ScratchFolder folder;
    const std::string path = folder.Write("sixteen.exe", NeExecutable(block));
    EXPECT_EQ(GetExecutableType(path.c_str()), 1);
    InfoWithSlots slots;
    const int nFlags = GetFileInfo(path.c_str(), &slots.info);
    EXPECT_EQ(nFlags, FI_DATETIME | FI_SIZE | FI_FILEVERSION | FI_PRODUCTVERSION | FI_TRANSLATION | FI_COMPANYNAME |
                          FI_FILEDESCRIPTION | FI_FILEVERSIONTEXT);
    EXPECT_EQ(std::vector<DWORD>(slots.info.dwFileVersion, slots.info.dwFileVersion + 4),
              (std::vector<DWORD>{3, 1, 2, 4}));
    EXPECT_EQ(std::vector<DWORD>(slots.info.dwProductVersion, slots.info.dwProductVersion + 4),
              (std::vector<DWORD>{3, 0, 0, 1}));
    EXPECT_EQ(slots.info.wLanguage, 0x0409);
    EXPECT_EQ(slots.info.wCodePage, 0x04E4);
    EXPECT_EQ(slots.Text(FIT_COMPANYNAME), "Sixteen Bit Co");
    EXPECT_EQ(slots.Text(FIT_FILEVERSION), "3.10.2.4");
    EXPECT_EQ(slots.info.dwCheckSum, 0u);
    EXPECT_EQ(slots.info.dwLinkDate, 0u);
    DWORD adw[4];
    EXPECT_EQ(GetFileVersionFromText(path.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{3, 10, 2, 4}));
    char szText[64];
    EXPECT_EQ(GetFileDescription(path.c_str(), szText, sizeof szText), 1);
    EXPECT_STREQ(szText, "NE fixture");

    // The same resource with lengths that lie (a string claiming to run far past the block,
    // the block claiming more than the file holds) is read or refused, never read past.
    std::string lying = NeExecutable(block);
    PutWord(&lying, 0x100, 0xFFF0);
    const std::string liar = folder.Write("liar.exe", lying);
    InfoWithSlots liarSlots;
    const int nLiar = GetFileInfo(liar.c_str(), &liarSlots.info);
    EXPECT_EQ(nLiar & (FI_DATETIME | FI_SIZE | FI_CHECKSUM), FI_DATETIME | FI_SIZE);
}

TEST(FileInfo, ToolchainFixtures) {
    const std::string full = Fixture("ver_full.dll");
    WORD wLanguage = 1, wCodePage = 1;
    EXPECT_EQ(GetFileTranslation(full.c_str(), &wLanguage, &wCodePage), 1);
    EXPECT_EQ(wLanguage, 0x0411) << "the first pair of the table";
    EXPECT_EQ(wCodePage, 932);
    DWORD adw[4];
    EXPECT_EQ(GetFileVersionNumbers(full.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{1, 2, 3, 4}));
    EXPECT_EQ(GetFileVersionFromText(full.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{10, 20, 30, 40}));
    char szText[256];
    EXPECT_EQ(GetFileCopyright(full.c_str(), szText, sizeof szText), 1);
    EXPECT_STREQ(szText, "Copyright (C) fixture makers");
    EXPECT_EQ(GetFileProductName(full.c_str(), szText, sizeof szText), 1);
    EXPECT_STREQ(szText, "\x95\x5c\x8e\xa6\x83\x5c\x83\x74\x83\x67") << "表示ソフト in code page 932";

    // No translation table: the strings stored under 0409 and 04b0 are found.
    const std::string notrans = Fixture("ver_notrans.dll");
    EXPECT_EQ(GetFileTranslation(notrans.c_str(), &wLanguage, &wCodePage), 1);
    EXPECT_EQ(wLanguage, 0x0409);
    EXPECT_EQ(wCodePage, 1200);
    EXPECT_EQ(GetFileCompanyName(notrans.c_str(), szText, sizeof szText), 1);
    EXPECT_STREQ(szText, "No Table Ltd");

    // Empty texts are found (1, empty buffer); only FileDescription's bit needs no text.
    const std::string empty = Fixture("ver_empty.dll");
    GuardedBuffer comments(16), description(16);
    EXPECT_EQ(GetFileComments(empty.c_str(), comments.Data(), comments.Size()), 1);
    EXPECT_EQ(GetFileDescription(empty.c_str(), description.Data(), description.Size()), 1);
    EXPECT_STREQ(comments.Text(), "");
    EXPECT_STREQ(description.Text(), "");
    InfoWithSlots emptySlots;
    const int nEmpty = GetFileInfo(empty.c_str(), &emptySlots.info);
    EXPECT_TRUE(nEmpty & FI_FILEDESCRIPTION);
    EXPECT_FALSE(nEmpty & FI_COMMENTS);
    EXPECT_EQ(GetFileVersionFromText(empty.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{4, 0, 950, 0})) << "two dots: revision 0";

    // Texts longer than the slot are cut to capacity - 1 and terminated, nothing written past.
    const std::string longTexts = Fixture("ver_long.dll");
    GuardedBuffer cut(10);
    EXPECT_EQ(GetFileComments(longTexts.c_str(), cut.Data(), cut.Size()), 1);
    EXPECT_EQ(cut.Bytes(), std::string("000-abcde\0", 10));
    EXPECT_TRUE(cut.GuardsIntact());
    InfoWithSlots small(10);
    GetFileInfo(longTexts.c_str(), &small.info);
    EXPECT_EQ(small.Text(FIT_COMPANYNAME), "000-abcde");
    EXPECT_EQ(small.buffers[FIT_COMPANYNAME][10], '\xCC');
    EXPECT_EQ(small.info.texts[FIT_COMPANYNAME].nCapacity, 10) << "the slots stay as the caller set them";
    EXPECT_EQ(GetFileVersionFromText(longTexts.c_str(), &adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{6, 1, 0, 0})) << "one dot: the rest reads 0";

    // Without version data the text routines leave the caller's buffer alone.
    GuardedBuffer untouched(16);
    EXPECT_EQ(GetFileComments(Fixture("no_resources.dll").c_str(), untouched.Data(), untouched.Size()), 0);
    EXPECT_TRUE(untouched.Untouched());
    InfoWithSlots none;
    EXPECT_EQ(GetFileInfo(Fixture("no_resources.dll").c_str(), &none.info), 0x1C1);
}

namespace {

std::string ReadAll(const std::string& path) {
    std::string bytes;
    HANDLE hFile = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(hFile, nullptr));
    DWORD dwRead = 0;
    ReadFile(hFile, &bytes[0], static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
    CloseHandle(hFile);
    return bytes;
}

// The offset of a UTF-16 key in the file's bytes.
size_t FindKey(const std::string& bytes, const char* pszKey) {
    std::string wide;
    for (const char* p = pszKey; *p != '\0'; ++p) wide += std::string(1, *p) + '\0';
    return bytes.find(wide);
}

}  // namespace

TEST(FileInfo, VersionResourcesWhoseLengthsLie) {
    const std::string original = ReadAll(Fixture("ver_full.dll"));
    ASSERT_FALSE(original.empty());
    // Each node begins with its length, its value's length and its type, then its key.
    const struct {
        const char* pszWhat;
        const char* pszKey;
        unsigned nLength;       // written over the node's length
        unsigned nValueLength;  // written over its value's length
    } cases[] = {
        {"a root claiming 64 KiB", "VS_VERSION_INFO", 0xFFFF, 52},
        {"a root shorter than its header", "VS_VERSION_INFO", 4, 52},
        {"a fixed record claiming less than its size", "VS_VERSION_INFO", 0, 8},
        {"a text claiming to run far past its node", "CompanyName", 0, 0x7FFF},
        {"a string table of length 0", "041103a4", 1, 0},
        {"a translation claiming 64 KiB", "Translation", 0xFFFF, 0xFFFF},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        std::string bytes = original;
        const size_t nKey = FindKey(bytes, cases[i].pszKey);
        ASSERT_NE(nKey, std::string::npos) << cases[i].pszWhat;
        if (cases[i].nLength != 0) PutWord(&bytes, nKey - 6, cases[i].nLength);
        PutWord(&bytes, nKey - 4, cases[i].nValueLength);
        const std::string path = folder.Write("liar" + std::to_string(i) + ".dll", bytes);
        InfoWithSlots slots(32);
        const int nFlags = GetFileInfo(path.c_str(), &slots.info);
        EXPECT_EQ(nFlags & 0x1C1, 0x1C1) << cases[i].pszWhat << ": the file's own fields stay";
        for (int nSlot = 0; nSlot < FIT_COUNT; ++nSlot) {
            const std::vector<char>& slot = slots.buffers[nSlot];
            const bool bUntouched = std::all_of(slot.begin(), slot.begin() + 32, [](char ch) { return ch == '\xCC'; });
            EXPECT_TRUE(bUntouched || std::memchr(slot.data(), 0, 32) != nullptr) << cases[i].pszWhat << ": slot " << nSlot;
            EXPECT_EQ(slots.buffers[nSlot][32], '\xCC') << cases[i].pszWhat << ": nothing written past a slot";
        }
        char szText[16];
        GetFileCompanyName(path.c_str(), szText, sizeof szText);
        WORD wLanguage = 0, wCodePage = 0;
        GetFileTranslation(path.c_str(), &wLanguage, &wCodePage);
    }
}

TEST(FileInfo, FoldersMissingFilesAndFilesHeldForWriting) {
    ScratchFolder folder;
    EXPECT_EQ(FileExists(folder.Path().c_str()), 1);
    EXPECT_EQ(CanOpenFile(folder.Path().c_str()), 0);
    const std::string missing = folder.Path() + "\\missing.dll";
    EXPECT_EQ(FileExists(missing.c_str()), 0);
    EXPECT_EQ(GetExecutableType(missing.c_str()), -1);
    InfoWithSlots slots;
    EXPECT_EQ(GetFileInfo(missing.c_str(), &slots.info), 0);
    EXPECT_EQ(slots.info.nYear | slots.info.dwFileSize | slots.info.wLanguage, 0) << "cleared at the start";
    int anTime[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(GetFileDateTime(missing.c_str(), &anTime[0], &anTime[1], &anTime[2], &anTime[3], &anTime[4], &anTime[5]), 0);
    EXPECT_EQ(anTime[0] | anTime[5], 0);
    DWORD dwSize = 7;
    EXPECT_EQ(GetFileByteSize(missing.c_str(), &dwSize), 0);
    EXPECT_EQ(dwSize, 0u);

    // Opened with read sharing only: a file another handle writes cannot be opened.
    const std::string held = folder.Write("held.txt", "abc");
    HANDLE hWriter = CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hWriter, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CanOpenFile(held.c_str()), 0);
    CloseHandle(hWriter);
    EXPECT_EQ(CanOpenFile(held.c_str()), 1);
    EXPECT_EQ(GetFileByteSize(held.c_str(), &dwSize), 1);
    EXPECT_EQ(dwSize, 3u);
}

TEST(FileInfo, SizeOfFourGibibytesOrMoreReportsItsLowBits) {
    ScratchFolder folder;
    const std::string path = folder.Path() + "\\sparse.bin";
    HANDLE hFile = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    LONG lHigh = 1;
    SetFilePointer(hFile, 10, &lHigh, FILE_BEGIN);
    const bool bSized = SetEndOfFile(hFile) != 0;
    CloseHandle(hFile);
    if (!bSized) GTEST_SKIP() << "this file system holds no file of 4 GiB";
    InfoWithSlots slots;
    EXPECT_EQ(GetFileInfo(path.c_str(), &slots.info), FI_DATETIME | FI_SIZE);
    EXPECT_EQ(slots.info.dwFileSize, 10u);
    DWORD dwSize = 0;
    EXPECT_EQ(GetFileByteSize(path.c_str(), &dwSize), 1);
    EXPECT_EQ(dwSize, 10u);
}

TEST(FileInfo, LibraryVersion) {
    DWORD adw[4] = {0, 0, 0, 0};
    EXPECT_EQ(GetInfoLibVersion(&adw[0], &adw[1], &adw[2], &adw[3]), 1);
    EXPECT_EQ(std::vector<DWORD>(adw, adw + 4), (std::vector<DWORD>{2, 10, 31, 238}));
}

// Version data presented in place of the system's, for answers no file here gives. The
// block handed out is the fixed record, then the translation, then the data area; as the
// system does, every value the query reports points into that block, or where a damaged
// resource places it.
namespace {

// Where a value lies: in its place before the data area, or relative to the block's end
// (inside when negative, at or past the end otherwise), its length reported whole.
struct ValuePlace {
    bool bFromEnd = false;
    std::ptrdiff_t nFromEnd = 0;
};

struct PresentedVersion {
    std::vector<BYTE> data;                    // the data area
    std::string fixed;                         // the root block's value; none when empty
    std::string translation;                   // "\VarFileInfo\Translation"'s value; none when empty
    size_t nTextOffset = 0;                    // where "\StringFileInfo\040904b0\..." points in the data area
    UINT nTextLength = 0;
    ValuePlace fixedPlace, translationPlace, textPlace;
    std::string lastPath;

    size_t Size() const { return fixed.size() + translation.size() + data.size(); }
};
PresentedVersion g_version;

DWORD PresentedSize(const char* pszPath) {
    g_version.lastPath = pszPath;
    return static_cast<DWORD>(g_version.Size());
}
int PresentedData(const char*, DWORD nSize, void* pData) {
    std::string block = g_version.fixed + g_version.translation;
    block.append(g_version.data.begin(), g_version.data.end());
    std::memcpy(pData, block.data(), std::min<size_t>(nSize, block.size()));
    return 1;
}
const void* Place(const void* pData, const ValuePlace& place, size_t nInPlace) {
    // Computed as the system computes it; a place past the end is never read through.
    const std::uintptr_t nBlock = reinterpret_cast<std::uintptr_t>(pData);
    if (!place.bFromEnd) return reinterpret_cast<const void*>(nBlock + nInPlace);
    return reinterpret_cast<const void*>(nBlock + g_version.Size() + static_cast<std::uintptr_t>(place.nFromEnd));
}
int PresentedQuery(const void* pData, const char* pszSubBlock, const void** ppValue, UINT* pnLength) {
    const std::string sub = pszSubBlock;
    if (sub == "\\" && !g_version.fixed.empty()) {
        *ppValue = Place(pData, g_version.fixedPlace, 0);
        *pnLength = static_cast<UINT>(g_version.fixed.size());
        return 1;
    }
    if (sub == "\\VarFileInfo\\Translation" && !g_version.translation.empty()) {
        *ppValue = Place(pData, g_version.translationPlace, g_version.fixed.size());
        *pnLength = static_cast<UINT>(g_version.translation.size());
        return 1;
    }
    if (sub.find("\\StringFileInfo\\040904b0\\") == 0) {
        *ppValue = Place(pData, g_version.textPlace, g_version.fixed.size() + g_version.translation.size() + g_version.nTextOffset);
        *pnLength = g_version.nTextLength;
        return 1;
    }
    return 0;
}

const VersionReadings kPresentedCalls = {&PresentedSize, &PresentedData, &PresentedQuery};

// The presented data, loaded as a file's is.
CVersionData LoadPresented() {
    CVersionData data(kPresentedCalls);
    EXPECT_TRUE(data.Load("presented.dll"));
    return data;
}

std::vector<DWORD> FileVersionOf(const CVersionData& data) {
    VersionNumbers file = {{9, 9, 9, 9}};
    if (!data.FixedVersions(&file, nullptr)) return {};
    return std::vector<DWORD>(file.dw, file.dw + 4);
}

}  // namespace

TEST(VersionData, PresentedDataIsReadWithinItsBounds) {
    g_version = PresentedVersion();
    // A translation table shorter than one pair counts as missing; the fall-back pairs then
    // find the strings under 0409 and 04b0.
    g_version.translation = std::string("\x11\x04", 2);
    g_version.data.assign(32, 'x');
    g_version.nTextOffset = 28;
    g_version.nTextLength = 100;  // claims more than the data holds, and no terminator
    const CVersionData data = LoadPresented();
    WORD wLanguage = 0, wCodePage = 0;
    EXPECT_TRUE(data.Translation(&wLanguage, &wCodePage));
    EXPECT_EQ(wLanguage, 0x0409);
    EXPECT_EQ(wCodePage, 1200);
    const char* pText = nullptr;
    int nText = 0;
    ASSERT_TRUE(data.Text(wLanguage, wCodePage, "Comments", &pText, &nText));
    EXPECT_EQ(std::string(pText, static_cast<size_t>(nText)), "xxxx") << "the text ends at the end of the data";

    // A fixed record too short to hold the product version is no record.
    g_version.fixed = FixedFileInfo(0x00010002, 0x00030004, 0, 0).substr(0, 20);
    EXPECT_EQ(FileVersionOf(LoadPresented()), std::vector<DWORD>());
    g_version.fixed = FixedFileInfo(0x00010002, 0x00030004, 0, 0).substr(0, 24);
    EXPECT_EQ(FileVersionOf(LoadPresented()), (std::vector<DWORD>{1, 2, 3, 4}));

    // The version calls see at most 260 characters of the path.
    const std::string longPath = "C:\\" + std::string(300, 'p');
    CVersionData(kPresentedCalls).Load(longPath.c_str());
    EXPECT_EQ(g_version.lastPath.size(), 260u);
}

TEST(VersionData, ValuesRunningPastTheDataAreMissing) {
    // The fixed record and the translation at the end of the data, their blocks claiming
    // more than is left: what lies past the data is never read, and the value is missing.
    g_version = PresentedVersion();
    const std::string fixed = FixedFileInfo(0x00010002, 0x00030004, 0, 0);
    g_version.fixed = fixed;
    g_version.translation = std::string("\x11\x04\xA4\x03", 4);
    g_version.data.assign(64, 0);
    std::memcpy(g_version.data.data() + 64 - 20, fixed.data(), 20);
    g_version.data[62] = 0x11;
    g_version.data[63] = 0x04;
    g_version.fixedPlace = ValuePlace{true, -20};
    g_version.translationPlace = ValuePlace{true, -2};
    EXPECT_EQ(FileVersionOf(LoadPresented()), std::vector<DWORD>());
    WORD wLanguage = 0, wCodePage = 0;
    EXPECT_TRUE(LoadPresented().Translation(&wLanguage, &wCodePage));
    EXPECT_EQ(wLanguage, 0x0409) << "the cut table counts as missing: the fall-back pairs answer";
    EXPECT_EQ(wCodePage, 1200);

    // Whole within the data, they are read.
    std::memcpy(g_version.data.data() + 64 - 24, fixed.data(), 24);
    g_version.fixedPlace = ValuePlace{true, -24};
    EXPECT_EQ(FileVersionOf(LoadPresented()), (std::vector<DWORD>{1, 2, 3, 4}));
    g_version.data[60] = 0x11;
    g_version.data[61] = 0x04;
    g_version.data[62] = 0xA4;
    g_version.data[63] = 0x03;
    g_version.translationPlace = ValuePlace{true, -4};
    EXPECT_TRUE(LoadPresented().Translation(&wLanguage, &wCodePage));
    EXPECT_EQ(wLanguage, 0x0411);
    EXPECT_EQ(wCodePage, 0x03A4);
}

TEST(VersionData, ValuesAtOrPastTheEndOfTheDataAreMissing) {
    // A damaged resource can put a value's place at the end of the data or past it, with the
    // length its block claims: such a value is absent, never read.
    const struct {
        const char* pszWhat;
        ValuePlace fixed, translation, text;
        int nVersion, nTranslation, nComments;
    } cases[] = {
        {"all in place", {}, {}, {}, 1, 1, 1},
        {"fixed record at the end", {true, 0}, {}, {}, 0, 1, 1},
        {"fixed record past the end", {true, 40}, {}, {}, 0, 1, 1},
        {"translation at the end, the fall-back text answers", {}, {true, 0}, {}, 1, 1, 1},
        {"translation and texts at the end", {}, {true, 0}, {true, 0}, 1, 0, 0},
        {"translation and texts past the end", {}, {true, 8}, {true, 3}, 1, 0, 0},
        {"text just inside", {}, {}, {true, -1}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        g_version = PresentedVersion();
        g_version.fixed = FixedFileInfo(0x00010002, 0x00030004, 0, 0);
        g_version.translation = std::string("\x09\x04\xB0\x04", 4);
        g_version.data.assign(16, 'x');
        g_version.nTextOffset = 0;
        g_version.nTextLength = 52;
        g_version.fixedPlace = c.fixed;
        g_version.translationPlace = c.translation;
        g_version.textPlace = c.text;
        const CVersionData data = LoadPresented();
        EXPECT_EQ(FileVersionOf(data).size() == 4 ? 1 : 0, c.nVersion) << c.pszWhat;
        WORD wLanguage = 0, wCodePage = 0;
        const bool bTranslation = data.Translation(&wLanguage, &wCodePage);
        EXPECT_EQ(bTranslation ? 1 : 0, c.nTranslation) << c.pszWhat;
        const char* pText = nullptr;
        int nText = 0;
        const bool bComments = bTranslation && data.Text(wLanguage, wCodePage, "Comments", &pText, &nText);
        EXPECT_EQ(bComments ? 1 : 0, c.nComments) << c.pszWhat;
        if (bComments) {
            EXPECT_EQ(std::string(pText, static_cast<size_t>(nText)), c.text.bFromEnd ? "x" : "xxxxxxxxxxxxxxxx") << c.pszWhat;
        }
    }
}
