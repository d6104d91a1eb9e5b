// reg_tree_test.cpp - registry trees copied, moved and deleted in the test prefix's registry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fileinfo/reg_tree.h"
#include "framework/win32.h"

namespace {

// A key of this test's own under HKEY_CURRENT_USER, removed (with what is below it) at the end.
class TestKey {
public:
    TestKey() : m_path("Software\\QlnRegTreeTest" + std::to_string(GetCurrentProcessId())) { Remove(); }
    ~TestKey() { Remove(); }
    std::string Path(const std::string& below) const { return below.empty() ? m_path : m_path + "\\" + below; }

    void SetValue(const std::string& key, const std::string& name, DWORD dwType, const std::string& data) const {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(hKey, name.c_str(), 0, dwType, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
        RegCloseKey(hKey);
    }
    void CreateKey(const std::string& key) const {
        HKEY hKey = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        RegCloseKey(hKey);
    }
    bool Exists(const std::string& key) const {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
        RegCloseKey(hKey);
        return true;
    }
    // Every key below KEY (relative paths, "" for KEY itself) and its values as "name=type:data".
    std::map<std::string, std::vector<std::string>> Tree(const std::string& key) const {
        std::map<std::string, std::vector<std::string>> tree;
        Collect(Path(key), "", &tree);
        return tree;
    }

private:
    static void Collect(const std::string& full, const std::string& relative,
                        std::map<std::string, std::vector<std::string>>* pTree) {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return;
        std::vector<std::string>& values = (*pTree)[relative];
        for (DWORD i = 0;; ++i) {
            char szName[1100];
            DWORD dwName = sizeof szName, dwType = 0, dwData = 8192;
            std::vector<BYTE> data(dwData);
            if (RegEnumValueA(hKey, i, szName, &dwName, nullptr, &dwType, data.data(), &dwData) != ERROR_SUCCESS) break;
            values.push_back(std::string(szName) + "=" + std::to_string(dwType) + ":" +
                             std::string(reinterpret_cast<char*>(data.data()), dwData));
        }
        std::vector<std::string> subkeys;
        for (DWORD i = 0;; ++i) {
            char szName[1100];
            DWORD dwName = sizeof szName;
            if (RegEnumKeyExA(hKey, i, szName, &dwName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            subkeys.push_back(szName);
        }
        RegCloseKey(hKey);
        for (const std::string& name : subkeys)
            Collect(full + "\\" + name, relative.empty() ? name : relative + "\\" + name, pTree);
    }
    void Remove() const { DeleteRegTree(HKEY_CURRENT_USER, m_path.c_str()); }
    std::string m_path;
};

// The source tree of the copy tests: a small first value, a 5000-byte second value, a third
// value, one of exactly 4096 bytes, and subkeys two levels deep. (The registry enumerates
// values by name, so the names set the order.)
void MakeSource(const TestKey& key, bool bBigValue) {
    key.SetValue("src", "a_first", REG_SZ, std::string("one\0", 4));
    if (bBigValue) key.SetValue("src", "b_big", REG_BINARY, std::string(5000, 'b'));
    key.SetValue("src", "c_third", REG_DWORD, std::string("\x03\0\0\0", 4));
    key.SetValue("src", "d_edge", REG_BINARY, std::string(4096, 'e'));
    key.SetValue("src\\sub1", "x", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
    key.SetValue("src\\sub1\\deep", "", REG_SZ, std::string("default\0", 8));
    key.CreateKey("src\\sub2");
}

}  // namespace

TEST(RegTree, CopyStopsItsValuesAtABigOneAndStillCopiesEverySubkey) {
    TestKey key;
    MakeSource(key, true);
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    auto source = key.Tree("src");
    auto copy = key.Tree("dst");
    ASSERT_EQ(source[""].size(), 4u);
    ASSERT_EQ(copy[""].size(), 1u) << "only the value before the 5000-byte one";
    EXPECT_EQ(copy[""][0], source[""][0]);
    source.erase("");
    copy.erase("");
    EXPECT_EQ(copy, source) << "every subkey with its values";
    EXPECT_EQ(copy.size(), 3u);
}

TEST(RegTree, CopyOfValuesOfEveryTypeUpToTheLimitIsWhole) {
    TestKey key;
    MakeSource(key, false);
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    EXPECT_EQ(key.Tree("dst"), key.Tree("src"));
}

TEST(RegTree, CopyIntoAnExistingDestinationOrFromNothingCopiesNothing) {
    TestKey key;
    MakeSource(key, false);
    key.SetValue("dst", "mine", REG_SZ, std::string("kept\0", 5));
    const auto before = key.Tree("dst");
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    EXPECT_EQ(key.Tree("dst"), before);
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("new").c_str(), HKEY_CURRENT_USER, key.Path("none").c_str()),
              ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.Exists("new"));
}

TEST(RegTree, CopyOrMoveIntoItsOwnSubtreeIsRefused) {
    TestKey key;
    MakeSource(key, false);
    const auto before = key.Tree("src");
    const char* const apBelow[] = {"src\\sub1\\copy", "SRC\\new", "src\\\\new\\"};
    for (const char* pszBelow : apBelow) {
        EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path(pszBelow).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()),
                  ERROR_INVALID_PARAMETER)
            << pszBelow;
        MoveRegTree(HKEY_CURRENT_USER, key.Path(pszBelow).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
        EXPECT_EQ(key.Tree("src"), before) << pszBelow;
    }
    // A copy onto the source itself is no copy into its subtree: the destination exists, so
    // nothing is copied (0), and a move keeps its source.
    for (const char* pszSame : {"src", "SRC\\"}) {
        EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path(pszSame).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0)
            << pszSame;
        MoveRegTree(HKEY_CURRENT_USER, key.Path(pszSame).c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
        EXPECT_EQ(key.Tree("src"), before) << pszSame;
    }
    // A sibling whose name begins like the source is not below it.
    EXPECT_EQ(CopyRegTree(HKEY_CURRENT_USER, key.Path("src2").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str()), 0);
    EXPECT_EQ(key.Tree("src2"), before);
}

TEST(RegTree, MoveDeletesItsSourceOnlyAfterAWholeCopy) {
    TestKey key;
    // A partial copy (the 5000-byte value stays behind) keeps the source whole.
    MakeSource(key, true);
    const auto source = key.Tree("src");
    MoveRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
    EXPECT_EQ(key.Tree("src"), source);
    EXPECT_TRUE(key.Exists("dst"));

    // So does a destination that exists already.
    MoveRegTree(HKEY_CURRENT_USER, key.Path("dst").c_str(), HKEY_CURRENT_USER, key.Path("src").c_str());
    EXPECT_EQ(key.Tree("src"), source);

    // A whole copy moves the tree.
    TestKey whole;
    MakeSource(whole, false);
    const auto wholeSource = whole.Tree("src");
    MoveRegTree(HKEY_CURRENT_USER, whole.Path("moved").c_str(), HKEY_CURRENT_USER, whole.Path("src").c_str());
    EXPECT_FALSE(whole.Exists("src"));
    EXPECT_EQ(whole.Tree("moved"), wholeSource);
}

namespace {

// Refuses to delete keys named "stuck", as a key without delete access would be refused.
LONG RefuseStuck(HKEY hParent, const char* pszSubKey) {
    const char* pszName = std::strrchr(pszSubKey, '\\');
    if (std::strcmp(pszName != nullptr ? pszName + 1 : pszSubKey, "stuck") == 0) return ERROR_ACCESS_DENIED;
    return RegDeleteKeyA(hParent, pszSubKey);
}

}  // namespace

TEST(RegTree, DeleteEndsWhenASubkeyCannotBeDeleted) {
    TestKey key;
    key.CreateKey("tree\\a\\inner");
    key.CreateKey("tree\\stuck\\below");
    key.CreateKey("tree\\z");
    DeleteRegTreeWith(RegTreeReadings{&RefuseStuck}, HKEY_CURRENT_USER, key.Path("tree").c_str());
    // Everything deletable is gone; the refused key and the keys above it stay.
    std::map<std::string, std::vector<std::string>> expected = {{"", {}}, {"stuck", {}}};
    EXPECT_EQ(key.Tree("tree"), expected);

    DeleteRegTree(HKEY_CURRENT_USER, key.Path("tree").c_str());
    EXPECT_FALSE(key.Exists("tree"));
    DeleteRegTree(HKEY_CURRENT_USER, key.Path("never").c_str());  // a missing key: nothing happens
}
