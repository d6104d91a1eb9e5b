// path_macros_fuzz.cpp - the path macro expander on any template, over sources whose
// answers come from the input.
//
// Input: the template up to the first byte 0x1E, then the answers, separated by 0x1E. Each
// call of a source takes the next answer (from the first again after the last); a registry
// answer's first byte chooses found, key missing or value missing. The answers are cut to
// the buffers the system sources read into, and end at their first NUL as theirs do.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fileinfo/path_macros.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::string> g_answers;
std::size_t g_nNext = 0;

std::string NextAnswer(std::size_t nBufferSize) {
    if (g_answers.empty()) return std::string();
    std::string answer = g_answers[g_nNext++ % g_answers.size()];
    answer = answer.substr(0, std::strlen(answer.c_str()));
    if (answer.size() > nBufferSize - 1) answer.resize(nBufferSize - 1);
    return answer;
}

CString Folder() { return CString(NextAnswer(261).c_str()); }

CString InstallPath() { return CString(NextAnswer(1024).c_str()); }

PathMacroRegResult ReadRegistry(PathMacroRoot root, const char* pszKey, const char* pszValue, CString* pstrText) {
    FUZZ_CHECK(pszKey != nullptr && pszValue != nullptr && pstrText != nullptr);
    FUZZ_CHECK(root >= kMacroRootLocalMachine && root <= kMacroRootUsers);
    // Reads of the key and value names the expander passes: they must be whole texts.
    (void)std::strlen(pszKey);
    (void)std::strlen(pszValue);
    if (g_answers.empty()) return kMacroRegKeyMissing;
    const std::string& raw = g_answers[g_nNext % g_answers.size()];
    const unsigned char nChoice = raw.empty() ? 0 : static_cast<unsigned char>(raw[0]);
    std::string answer = NextAnswer(1024 + 1);
    if (nChoice % 3 == 1) return kMacroRegKeyMissing;
    if (nChoice % 3 == 2) return kMacroRegValueMissing;
    *pstrText = CString(answer.empty() ? "" : answer.c_str() + 1);
    return kMacroRegRead;
}

CString ExpandEnvironment(const char* pszText) {
    FUZZ_CHECK(pszText != nullptr);
    const std::string answer = NextAnswer(32768);
    // An empty answer leaves the text as it is, as with no variable in it.
    return answer.empty() ? CString(pszText) : CString(answer.c_str());
}

CString ReadIni(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault) {
    FUZZ_CHECK(pszFile != nullptr && pszSection != nullptr && pszKey != nullptr && pszDefault != nullptr);
    const std::string answer = NextAnswer(2048);
    return CString(answer.empty() ? pszDefault : answer.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    const std::string input(reinterpret_cast<const char*>(pData), nSize);
    std::size_t nAt = input.find('\x1E');
    GuardedText text(input.substr(0, nAt));
    g_answers.clear();
    g_nNext = 0;
    while (nAt != std::string::npos) {
        const std::size_t nNext = input.find('\x1E', nAt + 1);
        g_answers.push_back(input.substr(nAt + 1, nNext == std::string::npos ? std::string::npos : nNext - nAt - 1));
        nAt = nNext;
    }

    const PathMacroSources sources{&Folder, &Folder, &Folder, &InstallPath, &ReadRegistry, &ExpandEnvironment, &ReadIni};
    int nPasses = -1;
    const CString result = ExpandPathMacrosWith(sources, text.Get(), &nPasses);
    FUZZ_CHECK(nPasses >= 1 && nPasses <= kPathMacroPassLimit);
    // A template without a macro comes back as it went in.
    if (std::strstr(text.Get(), "$(") == nullptr) FUZZ_CHECK(std::strcmp(result.GetString(), text.Get()) == 0);
    // One step on its own, from the first answer again.
    g_nNext = 0;
    const CString step = ExpandFirstPathMacroWith(sources, text.Get());
    if (std::strstr(text.Get(), "$(") == nullptr) FUZZ_CHECK(std::strcmp(step.GetString(), text.Get()) == 0);
    // Everything this run allocated is freed within it: libFuzzer takes a run that frees less
    // than it allocates for a possible leak, and checks it again at a great cost.
    std::vector<std::string>().swap(g_answers);
    return 0;
}
