// test_support.cpp - build paths, log capture and debugger output capture for the tests.
#include "tests/support/test_support.h"

#include <atomic>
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

// The DBWIN protocol: the writer waits for DBWIN_BUFFER_READY, puts its process id and the
// text into the shared DBWIN_BUFFER and signals DBWIN_DATA_READY.
struct DebugOutputCapture::Impl {
    HANDLE hBufferReady = nullptr;
    HANDLE hDataReady = nullptr;
    HANDLE hMapping = nullptr;
    const char* pView = nullptr;
    HANDLE hThread = nullptr;
    std::atomic<bool> bStop{false};
    CRITICAL_SECTION lock;
    std::string text;

    static DWORD WINAPI Run(void* pParam) {
        Impl* self = static_cast<Impl*>(pParam);
        const DWORD dwSelf = GetCurrentProcessId();
        for (;;) {
            SetEvent(self->hBufferReady);
            if (WaitForSingleObject(self->hDataReady, INFINITE) != WAIT_OBJECT_0 || self->bStop) break;
            DWORD dwPid;
            memcpy(&dwPid, self->pView, sizeof dwPid);
            if (dwPid == dwSelf) {
                EnterCriticalSection(&self->lock);
                self->text += self->pView + sizeof(DWORD);
                LeaveCriticalSection(&self->lock);
            }
        }
        return 0;
    }
};

DebugOutputCapture::DebugOutputCapture() : m_pImpl(new Impl) {
    InitializeCriticalSection(&m_pImpl->lock);
    m_pImpl->hBufferReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
    m_pImpl->hDataReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
    m_pImpl->hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "DBWIN_BUFFER");
    m_pImpl->pView = static_cast<const char*>(MapViewOfFile(m_pImpl->hMapping, FILE_MAP_READ, 0, 0, 0));
    m_pImpl->hThread = CreateThread(nullptr, 0, &Impl::Run, m_pImpl, 0, nullptr);
}

DebugOutputCapture::~DebugOutputCapture() {
    m_pImpl->bStop = true;
    SetEvent(m_pImpl->hDataReady);
    WaitForSingleObject(m_pImpl->hThread, 5000);
    CloseHandle(m_pImpl->hThread);
    UnmapViewOfFile(m_pImpl->pView);
    CloseHandle(m_pImpl->hMapping);
    CloseHandle(m_pImpl->hDataReady);
    CloseHandle(m_pImpl->hBufferReady);
    DeleteCriticalSection(&m_pImpl->lock);
    delete m_pImpl;
}

std::string DebugOutputCapture::Text() {
    EnterCriticalSection(&m_pImpl->lock);
    std::string copy = m_pImpl->text;
    LeaveCriticalSection(&m_pImpl->lock);
    return copy;
}
