// fuzz_support.h - what the fuzz targets share: caller buffers and texts between poisoned
// guard zones, and a check that stops the run when a routine breaks its promise.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/debug_output.h"

// Stops the run with a finding when a routine's result breaks what its header promises.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

// A target's own check over a long result: coverage of it would tell the fuzzer nothing about
// the routine under test and cost more than the routine (a comparison traced per byte).
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))
// The same for a target's own scan of a string it owns, read only within its size: without
// address and undefined-behaviour checks as well, the compiler makes it a vector loop.
#define FUZZ_OWN_SCAN __attribute__((no_sanitize("coverage", "address", "undefined")))

// nSize bytes for a routine to write into, in a block of their own with a poisoned guard
// zone on each side: AddressSanitizer stops the first byte written (or read) outside. The
// bytes start filled with 0xCC, so that a routine which reads what it never wrote sees
// neither zeros nor text.
class GuardedBuffer {
public:
    enum { kGuard = 64 };

    explicit GuardedBuffer(int nSize) : m_nSize(nSize > 0 ? nSize : 0) {
        // The buffer ends exactly at the right guard; granules of 8 bytes make the left
        // guard exact when the size is a multiple of 8, and close to it otherwise.
        const size_t nBefore = kGuard + ((8 - (m_nSize % 8)) % 8);
        m_pBlock = static_cast<char*>(std::malloc(nBefore + static_cast<size_t>(m_nSize) + kGuard));
        m_pData = m_pBlock + nBefore;
        std::memset(m_pBlock, 0xCC, nBefore + static_cast<size_t>(m_nSize) + kGuard);
        ASAN_POISON_MEMORY_REGION(m_pBlock, nBefore);
        ASAN_POISON_MEMORY_REGION(m_pData + m_nSize, kGuard);
        m_nBefore = nBefore;
    }
    ~GuardedBuffer() {
        ASAN_UNPOISON_MEMORY_REGION(m_pBlock, m_nBefore + static_cast<size_t>(m_nSize) + kGuard);
        std::free(m_pBlock);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    char* Data() { return m_pData; }
    int Size() const { return m_nSize; }
    // True when the bytes within the size hold a terminating zero.
    bool HoldsTerminator() const { return m_nSize > 0 && std::memchr(m_pData, 0, static_cast<size_t>(m_nSize)) != nullptr; }

private:
    int m_nSize;
    size_t m_nBefore = 0;
    char* m_pBlock;
    char* m_pData;
};

// A NUL-terminated text in a guarded block of exactly its bytes and the terminator, so that
// a routine reading past the terminator is stopped.
class GuardedText {
public:
    explicit GuardedText(const std::string& text) : m_buffer(static_cast<int>(text.size()) + 1) {
        std::memcpy(m_buffer.Data(), text.data(), text.size());
        m_buffer.Data()[text.size()] = '\0';
    }
    const char* Get() { return m_buffer.Data(); }
    // The bytes as the routine sees them: the text up to its first NUL.
    int Length() { return static_cast<int>(std::strlen(m_buffer.Data())); }

private:
    GuardedBuffer m_buffer;
};

// The clearing trace goes to the debugger output: outside Windows that is standard error, a
// system call per piece. The targets drop the pieces instead; the trace code still runs.
inline void DropDebugOutput() {
    SetDebugOutputWriter([](const char*) {});
}
