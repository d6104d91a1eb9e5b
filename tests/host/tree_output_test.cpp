// tree_output_test.cpp - the JSON and text forms of a tree, the memory view's document, and the
// archive writer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/file.h"
#include "framework/win32.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/tree_output.h"
#include "items/info_item.h"

namespace {

// "メモリ" and "表" in code page 932; the trailing byte of "表" is a backslash.
const char kMemoryCp932[] = "\x83\x81\x83\x82\x83\x8A";
// A byte-wise escaper would take the trailing 0x5C for a backslash and double it. The JSON test
// expects the one UTF-8 character E8 A1 A8 instead, so the conversion must treat both bytes as a
// single character.
const char kTableCp932[] = "\x95\x5C";

// メモリ > (a"b: 表, attribute 0x20 > leaf), (empty)
void BuildTree(CInfoItem* pRoot) {
    // Only the name is set, so the root keeps an empty value and zero attributes, and the expected
    // outputs show those defaults.
    pRoot->SetName(kMemoryCp932);
    CInfoItem* pChild = pRoot->AddChild(CString("a\"b"), CString(kTableCp932));
    // The JSON form prints this number in decimal, as 32; the text form leaves attributes out.
    pChild->m_dwAttributes = 0x20;
    pChild->AddChild(CString("leaf"), CString(""));
    pRoot->AddChild(CString(""), CString(""));
}

// GetTempFileNameA with a unique number of 0 also creates the file, empty. The refused-write test
// relies on that, since it opens the path for reading without creating it. The caller deletes the
// file.
std::string TempPath() {
    char szDir[MAX_PATH];
    char szFile[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    GetTempFileNameA(szDir, "arc", 0, szFile);
    return szFile;
}

}  // namespace

TEST(ItemTreeOutput, JsonOfATree) {
    CInfoItem root;
    BuildTree(&root);
    // Each nesting level indents by two blanks, an empty child list stays on one line as [], and
    // the text ends with a line feed.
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

TEST(ItemTreeOutput, MemoryDocumentHoldsTheTreeAfterItsHead) {
    CInfoItem root;
    root.SetName("m");
    root.AddChild(CString("c"), CString("v"));
    // The tree sits one level deeper here than in ItemTreeJson, so its indentation starts at four
    // blanks. Quotes inside the source text are escaped like those in names.
    EXPECT_EQ(MemoryJsonDocument(&root, "a \"file\" (2.3, 9 structures)", "3.0.0.29"),
              "{\n"
              "  " + JsonDocumentHead(kMemorySchema) + ",\n"
              "  \"module\": {\"name\": \"QLNRAM.DLL\", \"version\": \"3.0.0.29\"},\n"
              "  \"source\": \"a \\\"file\\\" (2.3, 9 structures)\",\n"
              "  \"tree\": {\n"
              "    \"name\": \"m\",\n"
              "    \"value\": \"\",\n"
              "    \"attributes\": 0,\n"
              "    \"children\": [\n"
              "      {\n"
              "        \"name\": \"c\",\n"
              "        \"value\": \"v\",\n"
              "        \"attributes\": 0,\n"
              "        \"children\": []\n"
              "      }\n"
              "    ]\n"
              "  }\n"
              "}\n");
}

TEST(ItemTreeOutput, TextOfATree) {
    CInfoItem root;
    BuildTree(&root);
    // Depth is shown by two blanks per level, and the colon appears only with a non-empty value.
    // The unnamed, valueless child therefore becomes a line of just two blanks. The flag selects
    // UTF-8; false leaves the code page 932 bytes as they are.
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
    // Windows refuses to delete a file that this stream still holds open, so it is closed first.
    in.close();
    DeleteFileA(path.c_str());
    // Each item takes 13 bytes: 1+3 name, 1 value, 4 attributes and 4 child count for the root,
    // then 1+1, 1+2, 4 and 4 for the child. The explicit length 26 is needed because of the
    // embedded zeros, and the literals are split so that \x03 does not absorb the hex digits of
    // "abc".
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
