// file_access_test.cpp - the --file view's path check: files it shows, and the reason for
// each path it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32.h"
#include "host/qlncheck/file_access.h"
#include "host/qlncheck/machine_tables.h"
#include "tests/fileinfo/fileinfo_test_support.h"

TEST(FileAccess, ReasonsForPathsThatAreNoReadableFiles) {
    ScratchFolder folder;
    const std::string empty = folder.Write("empty.bin", "");
    const std::string text = folder.Write("text.txt", "some text");
    const std::string locked = folder.Write("locked.bin", "held open by another without sharing");
    HANDLE hLock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    struct Case {
        std::string path;
        const char* pszProblem;
    };
    std::vector<Case> cases = {
        {empty, ""},
        {text, ""},
        {folder.Path(), "not a regular file"},
        {folder.Path() + "\\none.bin", "no such file"},
        {folder.Path() + "\\none\\deeper.bin", "no such file"},
        {folder.Path() + "\\t*.txt", "no such file"},  // a pattern names no file, though one matches it
        {"NUL", "not a regular file"},
        {locked, "cannot be opened"},
    };
    // Wine shows the Unix devices on Z:, without attributes.
    if (IsRunningOnWine()) cases.push_back({"Z:\\dev\\zero", "not a regular file"});
    for (const Case& c : cases) EXPECT_EQ(FileAccessProblem(c.path), c.pszProblem) << c.path;
    CloseHandle(hLock);
    EXPECT_EQ(FileAccessProblem(locked), "") << "no longer held";
}
