// library.h - CLibrary: a loaded library that frees itself, with a typed export lookup.
#pragma once

#include "framework/win32.h"

class CLibrary {
public:
    CLibrary() = default;
    explicit CLibrary(const char* pszName) { Load(pszName); }
    ~CLibrary() { Free(); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    // LoadLibraryA; false when the library cannot be loaded.
    bool Load(const char* pszName);
    // FreeLibrary's result; 0 when nothing was loaded.
    BOOL Free();
    bool IsLoaded() const { return m_hModule != nullptr; }
    HMODULE Handle() const { return m_hModule; }

    // The export as a function pointer of type PFN, or null.
    template <class PFN>
    PFN Export(const char* pszName) const {
        if (m_hModule == nullptr) return nullptr;
        return reinterpret_cast<PFN>(reinterpret_cast<void*>(GetProcAddress(m_hModule, pszName)));
    }

private:
    HMODULE m_hModule = nullptr;
};
