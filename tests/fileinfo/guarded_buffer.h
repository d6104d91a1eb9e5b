// guarded_buffer.h - a caller's buffer followed by guard bytes, showing whether a routine
// wrote past the size it was given or wrote at all.
#pragma once

#include <string>
#include <vector>

class GuardedBuffer {
public:
    static constexpr int kGuardBytes = 16;
    static constexpr char kFill = '\xCC';

    explicit GuardedBuffer(int nSize)
        : m_nSize(nSize > 0 ? nSize : 0), m_bytes(static_cast<size_t>(m_nSize + kGuardBytes), kFill) {}

    char* Data() { return m_bytes.data(); }
    int Size() const { return m_nSize; }
    const char* Text() const { return m_bytes.data(); }
    // The bytes within the size.
    std::string Bytes() const { return std::string(m_bytes.data(), static_cast<size_t>(m_nSize)); }
    bool GuardsIntact() const { return Only(m_nSize, kFill); }
    bool Untouched() const { return Only(0, kFill); }

private:
    bool Only(int nFrom, char ch) const {
        for (size_t i = static_cast<size_t>(nFrom); i < m_bytes.size(); ++i)
            if (m_bytes[i] != ch) return false;
        return true;
    }

    int m_nSize;
    std::vector<char> m_bytes;
};
