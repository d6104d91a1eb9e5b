// dll_resources_test.cpp - the string table and version resource of the built QLNRAM.DLL,
// read back with the system's resource and version calls.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "framework/win32.h"
#include "tests/support/test_support.h"

namespace {

// The length is passed in because the text that LoadStringW points to in the resource has no
// closing NUL. The first conversion only counts bytes, the second fills a string of that size. For
// n = 0 both calls fail and return 0, so the result is an empty string.
std::string Utf8Of(const wchar_t* p, int n) {
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, p, n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, p, n, &s[0], nBytes, nullptr, nullptr);
    return s;
}

// The numbers as display_text.h defines them, and the texts as res/qlnram.rc gives them by
// those names: each written once, in its own file.
std::map<std::string, UINT> DefinedNumbers() {
    // The whole line has to match, so a define with anything after its digits, even a comment, is
    // left out of the map.
    std::map<std::string, UINT> numbers;
    // A file that cannot be opened yields no lines and so an empty map, which the caller has to
    // rule out before comparing.
    std::ifstream in(SourcePath("module/display_text.h"));
    const std::regex define("^#define (IDS_[A-Z0-9_]+) +([0-9]+)$");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, define)) numbers[m[1]] = static_cast<UINT>(std::stoul(m[2]));
    return numbers;
}

std::map<std::string, std::string> TableTexts() {
    std::map<std::string, std::string> texts;
    // Read as binary, so a line may still end in a CR, which the pattern below allows for. The
    // bytes between the quotes are kept as they stand, escapes included, and are later compared
    // with UTF-8 text.
    std::ifstream in(SourcePath("res/qlnram.rc"), std::ios::binary);
    const std::regex entry("^ +(IDS_[A-Z0-9_]+), \"(.*)\"\r?$");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, entry)) texts[m[1]] = m[2];
    return texts;
}

}  // namespace

// Names are matched both ways: here each text needs a number, and in the loop below each number
// needs a text.
TEST(DllResources, StringTableHoldsEveryDisplayTextInJapanese) {
    const std::map<std::string, UINT> numbers = DefinedNumbers();
    const std::map<std::string, std::string> texts = TableTexts();
    ASSERT_FALSE(numbers.empty()) << "display_text.h read";
    for (const auto& text : texts) EXPECT_EQ(numbers.count(text.first), 1u) << text.first << ": a text without a number";

    // Loaded as a data file, the DLL's resources can be read without its DllMain running.
    HMODULE hModule = LoadLibraryExA(BuildPath("host/QLNRAM.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hModule, nullptr);
    for (const auto& number : numbers) {
        const auto text = texts.find(number.first);
        ASSERT_NE(text, texts.end()) << number.first << ": a number without a text";
        // String tables are stored in blocks of 16; the block's language must be Japanese.
        HRSRC hBlock = FindResourceExA(hModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(number.second / 16 + 1),
                                       MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        EXPECT_NE(hBlock, nullptr) << number.first;
        const wchar_t* p = nullptr;
        // With a buffer size of 0, LoadStringW copies nothing: it stores a pointer to the
        // resource's own text in p and returns its length. The text is valid only while the module
        // stays loaded.
        const int n = LoadStringW(hModule, number.second, reinterpret_cast<LPWSTR>(&p), 0);
        EXPECT_EQ(Utf8Of(p, n), text->second) << number.first;
    }
    // These numbers lie in gaps of the table. LoadStringW answers 0 whether the whole block is
    // missing or just the entry in it is empty.
    for (UINT nMissing : {2030u, 2034u, 2059u, 2246u, 2417u, 2423u, 2678u}) {
        wchar_t buffer[8];
        EXPECT_EQ(LoadStringW(hModule, nMissing, buffer, 8), 0) << nMissing;
    }
    FreeLibrary(hModule);
}

TEST(DllResources, VersionResource) {
    const std::string path = BuildPath("host/QLNRAM.DLL");
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeA(path.c_str(), &dwHandle);
    ASSERT_GT(dwSize, 0u);
    std::vector<char> data(dwSize);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, dwSize, data.data()));

    // VerQueryValueA returns pointers into data, so the buffer has to outlive pFixed, pTranslation
    // and each pValue.
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    // Each DWORD packs two 16-bit parts: 0x00030000 is 3 and 0, 0x0000001D is 0 and 29, the same
    // version as the strings "3, 0, 0, 29" below.
    EXPECT_EQ(pFixed->dwFileVersionMS, 0x00030000u);
    EXPECT_EQ(pFixed->dwFileVersionLS, 0x0000001Du);
    EXPECT_EQ(pFixed->dwProductVersionMS, 0x00030000u);
    EXPECT_EQ(pFixed->dwProductVersionLS, 0x0000001Du);

    WORD* pTranslation = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&pTranslation), &nLength));
    // Language and code page are two WORDs, so four bytes must be there before both are read.
    ASSERT_GE(nLength, 4u);
    EXPECT_EQ(pTranslation[0], 0x0411);
    EXPECT_EQ(pTranslation[1], 1200);

    const struct {
        const char* pszName;
        const char* pszValue;
    } fields[] = {
        {"FileVersion", "3, 0, 0, 29"}, {"ProductVersion", "3, 0, 0, 29"}, {"PrivateBuild", "29"},
        {"InternalName", "QLNRAM"},     {"OriginalFilename", "QLNRAM.DLL"}, {"FileDescription", "QLNRAM DLL"},
    };
    for (const auto& field : fields) {
        char* pValue = nullptr;
        // The block's name is the translation pair in hexadecimal: language 0411, then code page
        // 1200 as 04b0.
        const std::string query = std::string("\\StringFileInfo\\041104b0\\") + field.pszName;
        ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&pValue), &nLength)) << field.pszName;
        EXPECT_STREQ(pValue, field.pszValue) << field.pszName;
    }
}
