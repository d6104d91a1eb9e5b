// test_support.cpp - build paths, log capture and debugger output capture for the tests.
#include "tests/support/test_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/win32.h"

std::string WindowsPathOf(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

std::string BuildPath(const std::string& relative) { return WindowsPathOf(std::string(QLN_BUILD_DIR) + "/" + relative); }

std::string SourcePath(const std::string& relative) { return WindowsPathOf(std::string(QLN_SOURCE_DIR) + "/" + relative); }

LogCapture::LogCapture() {
    char szDir[MAX_PATH];
    char szFile[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    GetTempFileNameA(szDir, "qln", 0, szFile);
    m_path = szFile;
    SetEnvironmentVariableA("QLN_LOG_FILE", m_path.c_str());
}

LogCapture::~LogCapture() {
    SetEnvironmentVariableA("QLN_LOG_FILE", nullptr);
    DeleteFileA(m_path.c_str());
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(m_path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const std::string& line : Lines()) {
        const size_t cut = line.find(": ");
        texts.push_back(cut == std::string::npos ? line : line.substr(cut + 2));
    }
    return texts;
}

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C (text length and pointer as its two
// arguments) before it looks for a debug viewer. A vectored handler that takes the exception
// catches the text inside this process and ends the call there, so no system-wide DBWIN
// buffer is ever created: another process that found one would wait on it for every piece.
namespace {

const DWORD kDebugPrintException = 0x40010006;  // DBG_PRINTEXCEPTION_C

CRITICAL_SECTION g_captureLock;
std::vector<std::string>* g_pCapturedPieces = nullptr;
const bool g_bCaptureLockReady = [] {
    InitializeCriticalSection(&g_captureLock);
    return true;
}();

LONG CALLBACK CaptureDebugPrint(EXCEPTION_POINTERS* pInfo) {
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    if (pRecord->ExceptionCode != kDebugPrintException || pRecord->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    EnterCriticalSection(&g_captureLock);
    const bool bCapturing = g_pCapturedPieces != nullptr;
    if (bCapturing) {
        const char* pszText = reinterpret_cast<const char*>(pRecord->ExceptionInformation[1]);
        g_pCapturedPieces->push_back(pszText != nullptr ? pszText : "");
    }
    LeaveCriticalSection(&g_captureLock);
    return bCapturing ? EXCEPTION_CONTINUE_EXECUTION : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

struct DebugOutputCapture::Impl {
    void* pHandler = nullptr;
    std::vector<std::string> pieces;
};

DebugOutputCapture::DebugOutputCapture() : m_pImpl(new Impl) {
    EnterCriticalSection(&g_captureLock);
    g_pCapturedPieces = &m_pImpl->pieces;
    LeaveCriticalSection(&g_captureLock);
    m_pImpl->pHandler = AddVectoredExceptionHandler(1, &CaptureDebugPrint);
}

DebugOutputCapture::~DebugOutputCapture() {
    RemoveVectoredExceptionHandler(m_pImpl->pHandler);
    EnterCriticalSection(&g_captureLock);
    g_pCapturedPieces = nullptr;
    LeaveCriticalSection(&g_captureLock);
    delete m_pImpl;
}

std::string DebugOutputCapture::Text() {
    std::string text;
    for (const std::string& piece : Pieces()) text += piece;
    return text;
}

std::vector<std::string> DebugOutputCapture::Pieces() {
    EnterCriticalSection(&g_captureLock);
    std::vector<std::string> copy = m_pImpl->pieces;
    LeaveCriticalSection(&g_captureLock);
    return copy;
}
