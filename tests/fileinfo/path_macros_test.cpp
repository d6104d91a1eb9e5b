// path_macros_test.cpp - path macro expansion: every macro of the table with its source
// present and missing (presented sources), the parameter forms and their edge cases, double-
// byte texts, the pass limit and hostile templates (the system's own sources in the prefix:
// path_macros_system_test.cpp).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

#include "fileinfo/path_macros.h"
#include "fileinfo/text/text_search.h"

namespace {

// Sources presented in place of the system's; every read is recorded.
struct Presented {
    std::string windowsDir = "C:\\WIN", systemDir = "C:\\WIN\\SYS", tempDir = "C:\\TMP\\", installPath = "D:\\Quill";
    std::map<std::tuple<int, std::string>, std::map<std::string, std::string>> registry;  // (root, key) -> values
    std::map<std::string, std::string> environment;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> ini;
    std::vector<std::string> reads;
};
Presented g_p;

CString PWindowsDir() { return g_p.windowsDir.c_str(); }
CString PSystemDir() { return g_p.systemDir.c_str(); }
CString PTempDir() { return g_p.tempDir.c_str(); }
CString PInstallPath() { return g_p.installPath.c_str(); }
PathMacroRegResult PReadRegistry(PathMacroRoot root, const char* pszKey, const char* pszValue, CString* pstrText) {
    g_p.reads.push_back("reg " + std::to_string(root) + "|" + pszKey + "|" + pszValue);
    const auto key = g_p.registry.find(std::make_tuple(static_cast<int>(root), std::string(pszKey)));
    if (key == g_p.registry.end()) return kMacroRegKeyMissing;
    const auto value = key->second.find(pszValue);
    if (value == key->second.end()) return kMacroRegValueMissing;
    *pstrText = value->second.c_str();
    return kMacroRegRead;
}
CString PExpandEnvironment(const char* pszText) {
    g_p.reads.push_back(std::string("env ") + pszText);
    std::string text = pszText;
    if (text.size() >= 2 && text.front() == '%' && text.back() == '%') {
        const auto it = g_p.environment.find(text.substr(1, text.size() - 2));
        if (it != g_p.environment.end()) return it->second.c_str();
    }
    return pszText;
}
CString PReadIni(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault) {
    g_p.reads.push_back(std::string("ini ") + pszFile + "|" + pszSection + "|" + pszKey + "|" + pszDefault);
    const auto it = g_p.ini.find(std::make_tuple(std::string(pszFile), std::string(pszSection), std::string(pszKey)));
    return it != g_p.ini.end() ? CString(it->second.c_str()) : CString(pszDefault);
}

const PathMacroSources kPresented = {&PWindowsDir, &PSystemDir,         &PTempDir, &PInstallPath,
                                     &PReadRegistry, &PExpandEnvironment, &PReadIni};

const char kShellFolders[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

void PresentAll() {
    g_p = Presented();
    g_p.registry[std::make_tuple(kMacroRootLocalMachine, std::string(kShellFolders))]["Common Documents"] = "C:\\Docs";
    g_p.registry[std::make_tuple(kMacroRootLocalMachine, std::string(kCurrentVersion))]["ProgramFilesDir"] = "C:\\PF";
    g_p.registry[std::make_tuple(kMacroRootCurrentUser, std::string("Soft\\K"))]["Val_ue"] = "cu-value";
    g_p.registry[std::make_tuple(kMacroRootLocalMachine, std::string("Soft\\K"))]["v"] = "lm-value";
    g_p.registry[std::make_tuple(kMacroRootClassesRoot, std::string("Cls"))]["v"] = "cr-value";
    g_p.registry[std::make_tuple(kMacroRootUsers, std::string(".DEFAULT\\K"))]["v"] = "u-value";
    g_p.registry[std::make_tuple(kMacroRootCurrentUser, std::string("Soft\\Under_Score"))]["v;x"] = "semi";
    g_p.registry[std::make_tuple(kMacroRootCurrentUser, std::string("Soft\\K"))]["cut"] = "C:\\App\\bin\\App\\bin";
    g_p.environment["DEFINED"] = "env-value";
    g_p.environment["A(B)"] = "paren-value";
    g_p.ini[std::make_tuple(std::string("C:\\WIN\\q.ini"), std::string("Sec"), std::string("Key"))] = "ini-value-cut";
}

struct Row {
    const char* pszTemplate;
    const char* pszExpected;
};

void ExpectRows(const Row* pRows, size_t nRows, const char* pszWhat) {
    for (size_t i = 0; i < nRows; ++i)
        EXPECT_STREQ(ExpandPathMacrosWith(kPresented, pRows[i].pszTemplate), pRows[i].pszExpected)
            << pszWhat << " row " << i << ": " << pRows[i].pszTemplate;
}

}  // namespace

TEST(PathMacros, EveryMacroWithItsSourcePresent) {
    PresentAll();
    const Row rows[] = {
        {"$(WINDIR)\\a.ini", "C:\\WIN\\a.ini"},
        {"$(WINSYS)\\drivers", "C:\\WIN\\SYS\\drivers"},
        {"$(WINTMP)\\x", "C:\\TMP\\x"},  // the folder's own closing backslash goes
        {"$(UNKNOWN)\\x", "x"},
        {"a$(UNKNOWN)\\x", "a\\x"},      // the backslash stays when the macro does not open the text
        {"$(QUILL)\\bin", "D:\\Quill\\bin"},
        {"$(QLNEXECDRV)\\orvut", "D:\\orvut"},  // the drive alone
        {"$(COMMONDOCS)\\x", "C:\\Docs\\x"},
        {"$(PROGRAMFILES)\\x", "C:\\PF\\x"},
        {"$(REG_HKCU_Soft\\K_Val_ue)\\x", "cu-value\\x"},  // the value name may hold "_"
        {"$(REG_HKLM_Soft\\K_v)", "lm-value"},
        {"$(REG_HKCR_Cls_v)", "cr-value"},
        {"$(REG_HKU_.DEFAULT\\K_v)", "u-value"},
        {"$(REG__Soft\\K_v)", "lm-value"},                 // an empty root is HKEY_LOCAL_MACHINE
        {"$(REG_hkcu_Soft\\K_v)", "lm-value"},             // roots are exact: lower case is HKLM
        {"$(REG2_HKCU;Soft\\Under_Score;v;x)", "semi"},     // key path with "_", value name with ";"
        {"$(REGEX_<US>_HKCU_Soft\\K_Val)", "%NOTFOUND%"},   // "<US>" splits at "_": value "Val"
        {"$(REGEX_##_HKCU##Soft\\K##Val_ue##<EMPTY>)", "cu-value"},
        {"$(REGEX_##_HKCU##Soft\\K##cut##\\bin)", "C:\\App\\App"},  // the cut text goes wherever it occurs
        {"$(REGEX_##_HKCU##Soft\\K##cut##bin##x)", "C:\\App\\bin\\App\\bin"},  // cut "bin##x" occurs nowhere
        {"$(ENV_DEFINED)\\x", "env-value\\x"},
        {"$(ENV_A(B))\\x", "paren-value\\x"},              // balanced parentheses inside the name
        {"$(INIEX_|_$(WINDIR)\\q.ini|Sec|Key)", "ini-value-cut"},  // the folder macro goes first
        {"$(INIEX_|_$(WINDIR)\\q.ini|Sec|Key|-cut)", "ini-value"},
        {"C:\\x\\$(REG_HKLM_Soft\\K_v)\\y", "C:\\x\\lm-value\\y"},  // in the middle: in place
        {"plain\\text", "plain\\text"},
        {"$(NOSUCH)\\x", "$(NOSUCH)\\x"},
    };
    ExpectRows(rows, sizeof rows / sizeof rows[0], "present");
}

TEST(PathMacros, EveryMacroWithItsSourceMissing) {
    g_p = Presented();
    g_p.windowsDir = g_p.systemDir = g_p.tempDir = "";  // a folder the system does not give
    g_p.installPath = "";
    g_p.registry[std::make_tuple(kMacroRootLocalMachine, std::string(kShellFolders))]["other"] = "x";
    const Row rows[] = {
        {"$(WINDIR)\\win.ini", "win.ini"},          // empty at the start: its backslash goes too
        {"$(WINSYS)\\x", "x"},
        {"$(WINTMP)\\x", "x"},
        {"a$(WINDIR)\\x", "a\\x"},
        {"$(QUILL)\\bin", "bin"},
        {"$(QLNEXECDRV)\\orvut", "C:\\orvut"},
        {"$(COMMONDOCS)\\x", "x"},                  // key there, value missing: empty, backslash taken
        {"$(PROGRAMFILES)\\x", "%NOTFOUND%x"},      // key missing
        {"a$(PROGRAMFILES)\\x", "a%NOTFOUND%x"},
        {"$(REG_HKCU_No\\Key_v)\\Folder", "%NOTFOUND%Folder"},
        {"$(REG_HKLM_Soft\\Missing_v)x", "%NOTFOUND%x"},
        {"$(REG2_HKCU;No;v)\\f", "%NOTFOUND%f"},
        {"$(REGEX_<US>_HKCU_No_v)\\f", "%NOTFOUND%f"},
        {"$(ENV_UNDEFINED)\\x", "%UNDEFINED%\\x"},
        {"$(INIEX_|_C:\\none.ini|Sec|Key)\\x", "%NOTFOUND%\\x"},  // no backslash consumed
    };
    ExpectRows(rows, sizeof rows / sizeof rows[0], "missing");
    g_p.installPath = "Q";
    EXPECT_STREQ(ExpandPathMacrosWith(kPresented, "$(QLNEXECDRV)"), "C:") << "shorter than two characters";
    g_p.installPath = "\\\\server\\share";
    EXPECT_STREQ(ExpandPathMacrosWith(kPresented, "$(QLNEXECDRV)"), "C:") << "no drive letter";
}

TEST(PathMacros, ParametersAsTheyAreCutOut) {
    PresentAll();
    g_p.reads.clear();
    ExpandFirstPathMacroWith(kPresented, "$(REG_HKCU_Soft\\K\x83\x5F_v)");        // ダ: a trailing "_"
    ExpandFirstPathMacroWith(kPresented, "$(REG2_HKCU;Soft\\A_B;val;ue)");
    ExpandFirstPathMacroWith(kPresented, "$(REGEX_<US>_HKCU_Soft_val_cut_more)");  // cut "cut_more"
    ExpandFirstPathMacroWith(kPresented, "$(REG_HKCU_Soft\\K_v");                  // no ")": the rest
    ExpandFirstPathMacroWith(kPresented, "$(REG_HKCU_Soft\\K\x83)_v)");           // a trailing ")"
    ExpandFirstPathMacroWith(kPresented, "$(REG_HKCU)");
    ExpandFirstPathMacroWith(kPresented, "$(REGEX__HKCU_K_v)");                   // an empty separator
    ExpandFirstPathMacroWith(kPresented, "$(INIEX_;;_f;;s;;k;;c;;d)");
    ExpandFirstPathMacroWith(kPresented, "$(ENV_A\x83(B)x)");                     // a trailing "(" counts not
    const std::vector<std::string> expected = {
        "reg 1|Soft\\K\x83\x5F|v",
        "reg 1|Soft\\A_B|val;ue",
        "reg 1|Soft|val",
        "reg 1|Soft\\K|v",
        "reg 1|Soft\\K\x83)|v",
        "reg 1||",
        "reg 0||",
        "ini f|s|k|QLNXEMPTY",
        "env %A\x83(B%",
    };
    EXPECT_EQ(g_p.reads, expected);
}

TEST(PathMacros, LimitsOfValuesAndDoubleByteTexts) {
    PresentAll();
    const std::string k261(261, 'v');
    g_p.registry[std::make_tuple(kMacroRootCurrentUser, std::string("L"))]["v"] = k261;
    EXPECT_EQ(std::string(ExpandPathMacrosWith(kPresented, "$(REG_HKCU_L_v)")), k261.substr(0, 260));
    // A 260-byte cut never halves a double-byte character.
    std::string wide;
    for (int i = 0; i < 131; ++i) wide += "\x95\x5c";
    g_p.environment["WIDE"] = "x" + wide;
    const CString cut = ExpandPathMacrosWith(kPresented, "$(ENV_WIDE)");
    EXPECT_EQ(cut.GetLength(), 259);
    EXPECT_EQ(static_cast<unsigned char>(cut[cut.GetLength() - 1]), 0x5Cu);

    const Row rows[] = {
        {"\x95$(UNKNOWN)\\x", "\x95$(UNKNOWN)\\x"},  // "$" as a trailing byte starts no macro
        {"$(UNKNOWN)\x95\x5cx", "\x95\x5cx"},        // 表 after the macro is no backslash
        {"$(REG_HKCU_No_v)\x95\x5c", "%NOTFOUND%\x95\x5c"},
        {"\x95\x5c$(WINDIR)", "\x95\x5c" "C:\\WIN"},
    };
    ExpectRows(rows, sizeof rows / sizeof rows[0], "double-byte");
}

TEST(PathMacros, SelfReproducingSourceStopsAtThePassLimit) {
    PresentAll();
    g_p.environment["LOOP"] = "a$(ENV_LOOP)";
    int nPasses = 0;
    const CString result = ExpandPathMacrosWith(kPresented, "$(ENV_LOOP)", &nPasses);
    EXPECT_EQ(nPasses, kPathMacroPassLimit);
    EXPECT_EQ(std::string(result), std::string(64, 'a') + "$(ENV_LOOP)");
    ExpandPathMacrosWith(kPresented, "no macro", &nPasses);
    EXPECT_EQ(nPasses, 1);
    ExpandPathMacrosWith(kPresented, "$(WINDIR)$(WINSYS)", &nPasses);
    EXPECT_EQ(nPasses, 3);
}

TEST(PathMacros, HostileTemplatesAlwaysEnd) {
    PresentAll();
    g_p.environment["X"] = "$(ENV_X)$(";
    static const char kPieces[][12] = {"$(", ")", "(", "_", ";", "<US>", "<EMPTY>", "$(REG_", "$(REG2_", "$(REGEX_",
                                       "$(ENV_", "$(INIEX_", "$(WINDIR)", "\\", "\x95", "\x5c", "\x83", "HKCU", "X", "a"};
    unsigned seed = 12345;
    for (int nCase = 0; nCase < 1500; ++nCase) {
        std::string text;
        const int nPieces = nCase % 97;
        for (int i = 0; i < nPieces; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += kPieces[(seed >> 16) % (sizeof kPieces / sizeof kPieces[0])];
        }
        int nPasses = 0;
        const CString result = ExpandPathMacrosWith(kPresented, text.c_str(), &nPasses);
        ASSERT_LE(nPasses, kPathMacroPassLimit) << text;
        ASSERT_LE(result.GetLength(), static_cast<int>(text.size()) + kPathMacroPassLimit * 270) << text;
    }
    const std::string huge = "$(ENV_" + std::string(100000, '(');
    // Never closed: the name runs to the end, and its (undefined) expansion is cut to 260.
    const std::string expanded(ExpandFirstPathMacroWith(kPresented, huge.c_str()));
    EXPECT_EQ(expanded.size(), 260u);
    EXPECT_EQ(expanded.find_first_not_of('(', 1), std::string::npos);
}

TEST(PathMacros, OnePassSearchFindsWhatTheSearchPerNameFound) {
    // The search as it once was: each name in table order over the whole text, the first
    // that occurs winning at its first occurrence.
    const auto searchPerName = [](const std::string& text, int* pnPos) {
        for (int m = 0; m < kPathMacroCount; ++m) {
            const int nName = static_cast<int>(std::string(kPathMacroNames[m]).size());
            *pnPos = FindText(text.c_str(), static_cast<int>(text.size()), 0, kPathMacroNames[m], nName);
            if (*pnPos >= 0) return m;
        }
        return -1;
    };
    // Templates of whole and broken macro names, double-byte characters (whose trailing
    // byte may be "$" or "("), and lone lead bytes.
    static const char* const kPieces[] = {"$(WINDIR)", "$(WINSYS)", "$(WINTMP)", "$(UNKNOWN)", "$(QUILL)",
                                          "$(QLNEXECDRV)", "$(COMMONDOCS)", "$(PROGRAMFILES)", "$(REG_", "$(REG2_",
                                          "$(REGEX_", "$(ENV_", "$(INIEX_", "$(", "$", "(", ")", "$(WIN", "DIR)",
                                          "REG_", "\x83", "\x83$(", "\x81(", "\x82\xA0", "\\", "x", "$$(("};
    std::mt19937 random(7331);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int nPieces = static_cast<int>(random() % 10);
        for (int i = 0; i < nPieces; ++i) text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        int nPos = -2, nExpectedPos = -2;
        const int nExpected = searchPerName(text, &nExpectedPos);
        EXPECT_EQ(FindFirstPathMacro(text.c_str(), static_cast<int>(text.size()), &nPos), nExpected) << text;
        EXPECT_EQ(nPos, nExpected >= 0 ? nExpectedPos : -1) << text;
        if (HasFailure()) break;
    }
}
