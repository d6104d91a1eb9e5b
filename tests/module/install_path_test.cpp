// install_path_test.cpp - the install folder from the registry: present, absent, without value.
#include <gtest/gtest.h>

#include <string>

#include "framework/win32.h"
#include "module/install_path.h"

namespace {

const char kKey[] = "SOFTWARE\\Orvanta\\Quillon";

// Works on the real registry key, so it is deleted both before and after each test. The results of
// the deletions are ignored because the key may not exist.
class InstallPathKey : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey); }
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey); }
    // A null value name creates the key without any value. cbData is stored as given, so a closing
    // NUL is part of the value only when the caller counts it.
    static void Create(const char* pszValueName, DWORD dwType, const void* pData, DWORD cbData) {
        HKEY hKey;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr), ERROR_SUCCESS);
        if (pszValueName != nullptr) RegSetValueExA(hKey, pszValueName, 0, dwType, static_cast<const BYTE*>(pData), cbData);
        RegCloseKey(hKey);
    }
};

}  // namespace

TEST_F(InstallPathKey, ValuePresent) {
    const char szPath[] = "C:\\Program Files\\Quillon";
    Create("InstallPath", REG_SZ, szPath, sizeof szPath);
    EXPECT_EQ(GetInstallPath(), szPath);
}

TEST_F(InstallPathKey, AnyTypeUpToTheFirstNul) {
    // Five bytes with a NUL in the middle and none at the end, stored as REG_BINARY: the type is
    // not checked, and "cd" is dropped.
    const char data[] = {'a', 'b', 0, 'c', 'd'};
    Create("InstallPath", REG_BINARY, data, sizeof data);
    EXPECT_EQ(GetInstallPath(), "ab");
}

TEST_F(InstallPathKey, UnterminatedValueOfTheFullBufferSize) {
    // All 1024 bytes are text, with no NUL among them, so the reader has to supply the terminator
    // itself without losing the last character.
    const std::string full(1024, 'p');
    Create("InstallPath", REG_BINARY, full.data(), 1024);
    EXPECT_EQ(std::string(GetInstallPath().GetString()), full);
}

// The steps build on each other: no key after SetUp, then a key without the value, then a value of
// 1501 bytes. The oversized value gives an empty path, not one cut to fit.
TEST_F(InstallPathKey, EmptyWhenKeyValueMissingOrTooLong) {
    EXPECT_EQ(GetInstallPath(), "") << "no key";
    Create(nullptr, 0, nullptr, 0);
    EXPECT_EQ(GetInstallPath(), "") << "no value";
    const std::string longer(1500, 'p');
    Create("InstallPath", REG_SZ, longer.c_str(), static_cast<DWORD>(longer.size() + 1));
    EXPECT_EQ(GetInstallPath(), "") << "longer than the buffer";
}
