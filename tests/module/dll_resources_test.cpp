// dll_resources_test.cpp - the string table and version resource of the built QLNRAM.DLL,
// read back with the system's resource and version calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32.h"
#include "tests/support/test_support.h"

namespace {

std::string Utf8Of(const wchar_t* p, int n) {
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, p, n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, p, n, &s[0], nBytes, nullptr, nullptr);
    return s;
}

}  // namespace

TEST(DllResources, StringTableHoldsTheDisplayTextsInJapanese) {
    const struct {
        UINT nId;
        const char* pszUtf8;
    } texts[] = {
        {2009, "インストールサイズ"}, {2056, "製造者"}, {2113, "メモリ情報"}, {2114, "スロット"},
        {2122, "シリアル番号"}, {2123, "アセットタグ"}, {2126, "メモリ"}, {2127, "物理メモリ"},
        {2128, "メモリコントローラ"}, {2129, "最大メモリモジュールサイズ"}, {2130, "エラー検知方法"},
        {2131, "スロット数"}, {2132, "バンク"}, {2133, "速度"}, {2134, "メモリタイプ"},
        {2135, "利用可能サイズ"}, {2136, "論理メモリ"}, {2137, "使用可能物理メモリ"},
        {2138, "ページファイル"}, {2139, "使用可能ページファイル"}, {2140, "仮想メモリ"},
        {2141, "使用可能仮想メモリ"}, {2599, "Total Width"}, {2600, "Data Width"},
        {2601, "Part Number"}, {2602, "メモリ種類"}, {2603, "スキャンモード"}, {2604, "メモリタイプ"},
        {2605, "未定義のRAM"}, {2606, "メモリタイプ(詳細)"}, {2607, "OSで利用可能な物理メモリ"},
        {2608, "不明"},
    };
    HMODULE hModule = LoadLibraryExA(BuildPath("host/QLNRAM.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hModule, nullptr);
    for (const auto& text : texts) {
        // String tables are stored in blocks of 16; the block's language must be Japanese.
        HRSRC hBlock = FindResourceExA(hModule, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(text.nId / 16 + 1),
                                       MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        EXPECT_NE(hBlock, nullptr) << text.nId;
        const wchar_t* p = nullptr;
        const int n = LoadStringW(hModule, text.nId, reinterpret_cast<LPWSTR>(&p), 0);
        EXPECT_EQ(Utf8Of(p, n), text.pszUtf8) << text.nId;
    }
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

    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    EXPECT_EQ(pFixed->dwFileVersionMS, 0x00030000u);
    EXPECT_EQ(pFixed->dwFileVersionLS, 0x0000001Du);
    EXPECT_EQ(pFixed->dwProductVersionMS, 0x00030000u);
    EXPECT_EQ(pFixed->dwProductVersionLS, 0x0000001Du);

    WORD* pTranslation = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&pTranslation), &nLength));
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
        const std::string query = std::string("\\StringFileInfo\\041104b0\\") + field.pszName;
        ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&pValue), &nLength)) << field.pszName;
        EXPECT_STREQ(pValue, field.pszValue) << field.pszName;
    }
}
