// fileinfo_test_support.h - what the file, driver and macro tests share: a scratch folder
// in the prefix, files written into it, the module's debug log lines read back, and the
// builders of small executables (exe_bytes.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/win32.h"
#include "tests/fileinfo/exe_bytes.h"
#include "tests/support/test_support.h"

// A fresh folder under the system's temporary folder, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        for (int i = 0; m_path.empty(); ++i) {
            const std::string path = std::string(szTemp) + "qlnfi" + std::to_string(GetCurrentProcessId()) + "_" +
                                     std::to_string(i);
            if (CreateDirectoryA(path.c_str(), nullptr)) m_path = path;
        }
    }
    ~ScratchFolder() { Remove(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Writes the bytes to NAME in the folder and returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = m_path + "\\" + name;
        HANDLE hFile = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(hFile, INVALID_HANDLE_VALUE) << path;
        DWORD dwWritten = 0;
        if (!bytes.empty()) WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
        return path;
    }

    static void Remove(const std::string& path) {
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA((path + "\\*").c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == "..") continue;
                const std::string child = path + "\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(child);
                else
                    DeleteFileA(child.c_str());
            } while (FindNextFileA(hFind, &data));
            FindClose(hFind);
        }
        RemoveDirectoryA(path.c_str());
    }

private:
    std::string m_path;
};

// The module's debug log lines while this lives, received by the stand-in core library.
class DebugLogLines {
public:
    DebugLogLines() : m_hCore(LoadLibraryA(BuildPath("receivers/core/QLCMCORE.DLL").c_str())) {
        EXPECT_NE(m_hCore, nullptr) << "the stand-in core library";
    }
    ~DebugLogLines() {
        if (m_hCore != nullptr) FreeLibrary(m_hCore);
    }
    DebugLogLines(const DebugLogLines&) = delete;
    DebugLogLines& operator=(const DebugLogLines&) = delete;
    std::vector<std::string> Texts() const { return m_capture.Texts(); }

private:
    LogCapture m_capture;
    HMODULE m_hCore;
};
