// path_macros_system_test.cpp - path macro expansion over the system's own sources in the
// prefix: folders, environment, registry values of every size and type, INI files.
#include <gtest/gtest.h>

#include <string>

#include "fileinfo/path_macros.h"
#include "framework/win32.h"
#include "tests/fileinfo/fileinfo_test_support.h"

namespace {

// A template may hold "%s", which the loop replaces with the test key's path, known only at run
// time.
struct Row {
    const char* pszTemplate;
    const char* pszExpected;
};

}  // namespace

namespace {

// A key of this test's own under HKEY_CURRENT_USER (its name holds "_").
class MacroTestKey {
public:
    // The process id keeps test processes running side by side off each other's key.
    MacroTestKey() : m_path("Software\\Qln_MacroTest" + std::to_string(GetCurrentProcessId())) {}
    ~MacroTestKey() {
        // Deletes the values along with the key; that suffices because Set creates no subkeys.
        RegDeleteKeyA(HKEY_CURRENT_USER, m_path.c_str());
    }
    const std::string& Path() const { return m_path; }
    // Creates the key on first use and opens it afterwards. Exactly data.size() bytes are passed,
    // so the caller decides whether a terminating zero is among them.
    void Set(const std::string& name, const std::string& data, DWORD dwType = REG_SZ) const {
        HKEY hKey = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        RegSetValueExA(hKey, name.c_str(), 0, dwType, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size()));
        RegCloseKey(hKey);
    }

private:
    std::string m_path;
};

std::string Folder(UINT (*pfn)(char*, UINT)) {
    char sz[MAX_PATH] = {0};
    pfn(sz, sizeof sz);
    return sz;
}

UINT WindowsFolder(char* p, UINT n) { return GetWindowsDirectoryA(p, n); }
UINT SystemFolder(char* p, UINT n) { return GetSystemDirectoryA(p, n); }
// GetTempPathA takes the size first, so this wrapper swaps the arguments to fit the signature
// Folder expects.
UINT TempFolder(char* p, UINT n) { return GetTempPathA(n, p); }

}  // namespace

TEST(PathMacrosSystem, TheSystemsSourcesInThePrefix) {
    const std::string windows = Folder(&WindowsFolder);
    EXPECT_EQ(std::string(ExpandPathMacros("$(WINDIR)\\win.ini")), windows + "\\win.ini");
    EXPECT_EQ(std::string(ExpandPathMacros("$(WINSYS)")), Folder(&SystemFolder));
    std::string temp = Folder(&TempFolder);
    // GetTempPathA ends its path with a backslash, which the macro drops.
    temp.pop_back();
    EXPECT_EQ(std::string(ExpandPathMacros("$(WINTMP)\\x")), temp + "\\x");
    EXPECT_STREQ(ExpandPathMacros("$(ENV_QLN_SURELY_UNDEFINED)"), "%QLN_SURELY_UNDEFINED%");
    SetEnvironmentVariableA("QLN_MACRO_VAR", "from-env");
    EXPECT_STREQ(ExpandPathMacros("$(ENV_QLN_MACRO_VAR)\\x"), "from-env\\x");
    // A null value removes the variable again, so later tests do not see it.
    SetEnvironmentVariableA("QLN_MACRO_VAR", nullptr);

    MacroTestKey key;
    // The explicit length 9 is eight characters plus the zero; without it the string would end
    // before the zero.
    key.Set("plain", std::string("reg-text\0", 9));
    key.Set("expand", std::string("%windir%\\x\0", 11), REG_EXPAND_SZ);
    key.Set("long261", std::string(261, 'L') + std::string(1, '\0'));
    key.Set("long1025", std::string(1025, 'M'));
    // Binary data is stored byte for byte, so this value really has no terminator, at 1024 bytes
    // just below the refused 1025.
    key.Set("exact1024", std::string(1024, 'N'), REG_BINARY);
    const std::string p = key.Path();
    // The key path itself holds "_". For process 123 the "<US>" row therefore splits into key
    // "Software\Qln", value "MacroTest123" and cut text "plain", and finds nothing.
    const Row rows[] = {
        {"$(REG2_HKCU;%s;plain)", "reg-text"},  // a key path with "_"
        {"$(REG2_HKCU;%s;expand)", "%windir%\\x"},  // taken without expanding
        {"$(REGEX_<US>_HKCU_%s_plain)", "%NOTFOUND%"},  // "_" in the key path splits it
        {"$(REGEX_|_HKCU|%s|plain|<EMPTY>)", "reg-text"},
        {"$(REGEX_|_HKCU|%s|plain|-text)", "reg"},
        {"$(REG2_hkcu;%s;plain)\\f", "%NOTFOUND%f"},  // lower case: HKEY_LOCAL_MACHINE
        {"$(REG2_HKCU;%s;long1025)", "%NOTFOUND%"},
        {"$(REG2_HKCU;%s;missing)\\f", "%NOTFOUND%f"},
        {"$(REG2_HKCU;%s\\none;plain)\\f", "%NOTFOUND%f"},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        std::string text = rows[i].pszTemplate;
        text.replace(text.find("%s"), 2, p);
        EXPECT_STREQ(ExpandPathMacros(text.c_str()), rows[i].pszExpected) << "row " << i << ": " << text;
    }
    // One character over the limit: 261 are stored and 260 come back.
    EXPECT_EQ(std::string(ExpandPathMacros(("$(REG2_HKCU;" + p + ";long261)").c_str())), std::string(260, 'L'));
    EXPECT_EQ(std::string(ExpandPathMacros(("$(REG2_HKCU;" + p + ";exact1024)").c_str())), std::string(260, 'N'))
        << "1024 bytes without a terminator are read";

    // INIEX through $(WINDIR) into a real INI file in the Windows folder.
    const std::string ini = windows + "\\qln_macro" + std::to_string(GetCurrentProcessId()) + ".ini";
    WritePrivateProfileStringA("Paths", "Data", "C:\\data\\here", ini.c_str());
    // Skips the folder and its backslash, since $(WINDIR) supplies the folder in the templates.
    const std::string name = ini.substr(windows.size() + 1);
    EXPECT_STREQ(ExpandPathMacros(("$(INIEX_|_$(WINDIR)\\" + name + "|Paths|Data)").c_str()), "C:\\data\\here");
    // The fourth field is cut out of the value, so "C:\data\here" without "\here" leaves
    // "C:\data".
    EXPECT_STREQ(ExpandPathMacros(("$(INIEX_|_$(WINDIR)\\" + name + "|Paths|Data|\\here)").c_str()), "C:\\data");
    EXPECT_STREQ(ExpandPathMacros(("$(INIEX_|_$(WINDIR)\\" + name + "|Paths|None)").c_str()), "%NOTFOUND%");
    EXPECT_STREQ(ExpandPathMacros(("$(INIEX_|_$(WINDIR)\\" + name + "|Nothing|Data)").c_str()), "%NOTFOUND%");
    // With all three names null the call flushes cached INI data, so it comes before the file is
    // deleted.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    DeleteFileA(ini.c_str());
    EXPECT_STREQ(ExpandPathMacros("$(INIEX_|_C:\\qln-no-such.ini|Paths|Data)"), "%NOTFOUND%");
}
