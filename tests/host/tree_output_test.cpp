// tree_output_test.cpp - JSON quoting, the JSON and text forms of a tree, and the archive writer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/file.h"
#include "framework/win32.h"
#include "host/qlncheck/tree_output.h"
#include "items/info_item.h"

namespace {

// "メモリ" and "表" in code page 932; the trailing byte of "表" is a backslash.
const char kMemoryCp932[] = "\x83\x81\x83\x82\x83\x8A";
const char kTableCp932[] = "\x95\x5C";

// メモリ > (a"b: 表, attribute 0x20 > leaf), (empty)
void BuildTree(CInfoItem* pRoot) {
    pRoot->SetName(kMemoryCp932);
    CInfoItem* pChild = pRoot->AddChild(CString("a\"b"), CString(kTableCp932));
    pChild->m_dwAttributes = 0x20;
    pChild->AddChild(CString("leaf"), CString(""));
    pRoot->AddChild(CString(""), CString(""));
}

std::string TempPath() {
    char szDir[MAX_PATH];
    char szFile[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    GetTempFileNameA(szDir, "arc", 0, szFile);
    return szFile;
}

}  // namespace

TEST(JsonQuote, EscapesAndRepairs) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", "\"\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001F\\u007F\""},
        {std::string("x\0y", 3), "\"x\\u0000y\""},
        {"\xE8\xA1\xA8 \xF0\x9F\x98\x80", "\"\xE8\xA1\xA8 \xF0\x9F\x98\x80\""},
        {"\xFF", "\"\xEF\xBF\xBD\""},
        {"\xE8\xA1", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // cut short
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},    // surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // past U+10FFFF
        {"\x95\x5C", "\"\xEF\xBF\xBD\\\\\""},  // unconverted code page 932 stays valid JSON
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(JsonQuote(cases[i].in), cases[i].out) << "case " << i;
}

TEST(ItemTreeOutput, JsonOfATree) {
    CInfoItem root;
    BuildTree(&root);
    EXPECT_EQ(ItemTreeJson(&root),
              "{\n"
              "  \"name\": \"\xE3\x83\xA1\xE3\x83\xA2\xE3\x83\xAA\",\n"
              "  \"value\": \"\",\n"
              "  \"attributes\": 0,\n"
              "  \"children\": [\n"
              "    {\n"
              "      \"name\": \"a\\\"b\",\n"
              "      \"value\": \"\xE8\xA1\xA8\",\n"
              "      \"attributes\": 32,\n"
              "      \"children\": [\n"
              "        {\n"
              "          \"name\": \"leaf\",\n"
              "          \"value\": \"\",\n"
              "          \"attributes\": 0,\n"
              "          \"children\": []\n"
              "        }\n"
              "      ]\n"
              "    },\n"
              "    {\n"
              "      \"name\": \"\",\n"
              "      \"value\": \"\",\n"
              "      \"attributes\": 0,\n"
              "      \"children\": []\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

TEST(ItemTreeOutput, TextOfATree) {
    CInfoItem root;
    BuildTree(&root);
    EXPECT_EQ(ItemTreeText(&root, true), "\xE3\x83\xA1\xE3\x83\xA2\xE3\x83\xAA\n  a\"b: \xE8\xA1\xA8\n    leaf\n  \n");
    EXPECT_EQ(ItemTreeText(&root, false), std::string(kMemoryCp932) + "\n  a\"b: " + kTableCp932 + "\n    leaf\n  \n");
}

TEST(ItemTreeOutput, ArchiveWrittenToAFile) {
    CInfoItem root;
    root.SetName("abc");
    root.m_dwAttributes = 0x20;
    root.AddChild(CString("d"), CString("ef"));
    const std::string path = TempPath();
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    std::string error;
    EXPECT_TRUE(WriteItemArchive(&root, &file, &error)) << error;
    file.Close();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(path.c_str());
    EXPECT_EQ(bytes, std::string("\x03" "abc" "\x00" "\x20\x00\x00\x00" "\x01\x00\x00\x00"
                                 "\x01" "d" "\x02" "ef" "\x00\x00\x00\x00" "\x00\x00\x00\x00", 26));
}

TEST(ItemTreeOutput, ArchiveRefusedByTheFile) {
    CInfoItem root;
    root.SetName("abc");
    const std::string path = TempPath();
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));  // writes fail
    std::string error;
    EXPECT_FALSE(WriteItemArchive(&root, &file, &error));
    EXPECT_NE(error.find("writing the archive failed"), std::string::npos) << error;
    file.Close();
    DeleteFileA(path.c_str());
}
