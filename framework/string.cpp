// string.cpp - CString storage, comparison, search and formatting.
#include "framework/string.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "framework/mbcs.h"
#include "framework/text_chars.h"

namespace {

// Every empty string shares this header; it is never written or freed.
struct EmptyStorage {
    int nLength;
    int nCapacity;
    char text[4];
};
EmptyStorage g_empty = {0, 0, {0, 0, 0, 0}};

char* EmptyText() { return g_empty.text; }

// Formatted texts up to this length less one are formatted once, on the stack.
const int kFormatBufferSize = 512;

// Bytes taken by the character at index i of a counted text of nLength bytes: 2 for a lead
// byte followed by a non-NUL byte inside the text, else 1. A NUL inside the text is a
// character of its own, so a scanner bounded by the length always moves on.
int CharStep(const char* pchText, int i, int nLength) {
    if (nLength - i >= 2 && pchText[i + 1] != '\0' && IsAnsiLeadByte(static_cast<unsigned char>(pchText[i]))) return 2;
    return 1;
}

}  // namespace

int CompareBytes(const char* a, const char* b) {
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    while (*pa != 0 && *pa == *pb) {
        ++pa;
        ++pb;
    }
    return static_cast<int>(*pa) - static_cast<int>(*pb);
}

CString::CString() : m_pchData(EmptyText()) {}

CString::CString(const char* psz) : m_pchData(EmptyText()) {
    if (psz != nullptr) Assign(psz, static_cast<int>(std::strlen(psz)));
}

CString::CString(const char* pch, int nLength) : m_pchData(EmptyText()) {
    if (pch != nullptr && nLength > 0) Assign(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pchData(EmptyText()) {
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
        m_pchData[nRepeat] = '\0';
        Header()->nLength = nRepeat;
    }
}

CString::CString(const CString& other) : m_pchData(EmptyText()) { Assign(other.m_pchData, other.GetLength()); }

CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) { other.m_pchData = EmptyText(); }

CString::~CString() { Release(); }

CString& CString::operator=(const CString& other) {
    if (this != &other) Assign(other.m_pchData, other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_pchData = other.m_pchData;
        other.m_pchData = EmptyText();
    }
    return *this;
}

CString& CString::operator=(const char* psz) {
    if (psz == nullptr) {
        Empty();
    } else if (psz >= m_pchData && psz <= m_pchData + GetLength()) {
        // Assigning a tail of this very string: copy before the storage is reused.
        CString copy(psz);
        *this = std::move(copy);
    } else {
        Assign(psz, static_cast<int>(std::strlen(psz)));
    }
    return *this;
}

CString& CString::operator=(char ch) {
    Assign(&ch, 1);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    Append(other.m_pchData, other.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz) {
    if (psz != nullptr) Append(psz, static_cast<int>(std::strlen(psz)));
    return *this;
}

CString& CString::operator+=(char ch) {
    Append(&ch, 1);
    return *this;
}

void CString::Append(const char* pch, int nLength) {
    if (pch == nullptr || nLength <= 0) return;
    const int nOld = GetLength();
    if (pch >= m_pchData && pch < m_pchData + nOld + 1) {
        CString copy(pch, nLength);
        Append(copy.m_pchData, nLength);
        return;
    }
    Reserve(nOld + nLength);
    std::memcpy(m_pchData + nOld, pch, static_cast<size_t>(nLength));
    m_pchData[nOld + nLength] = '\0';
    Header()->nLength = nOld + nLength;
}

void CString::Empty() { Release(); }

int CString::Compare(const char* psz) const { return CompareBytes(m_pchData, psz != nullptr ? psz : ""); }

int CString::CompareNoCase(const char* psz) const {
    CString a(*this);
    CString b(psz);
    a.MakeUpper();
    b.MakeUpper();
    return CompareBytes(a, b);
}

int CString::Find(const char* pszSub, int nStart) const {
    if (pszSub == nullptr) return -1;
    const int nLength = GetLength();
    const int nSub = static_cast<int>(std::strlen(pszSub));
    if (nStart < 0) nStart = 0;
    int i = 0;
    while (i < nLength) {
        if (i >= nStart && i + nSub <= nLength && std::memcmp(m_pchData + i, pszSub, static_cast<size_t>(nSub)) == 0)
            return i;
        i += CharStep(m_pchData, i, nLength);
    }
    return (nSub == 0 && nStart <= nLength) ? nStart : -1;
}

int CString::Find(char ch, int nStart) const {
    const char sub[2] = {ch, '\0'};
    return ch == '\0' ? -1 : Find(sub, nStart);
}

int CString::ReverseFind(char ch) const {
    int found = -1;
    for (int i = 0; i < GetLength(); i += CharStep(m_pchData, i, GetLength()))
        if (m_pchData[i] == ch) found = i;
    return found;
}

CString CString::Left(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_pchData, nCount);
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nFirst > GetLength()) nFirst = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength() - nFirst) nCount = GetLength() - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Right(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}

CString& CString::MakeUpper() {
    for (int i = 0; i < GetLength();) {
        const int n = CharStep(m_pchData, i, GetLength());
        if (n == 1 && m_pchData[i] >= 'a' && m_pchData[i] <= 'z') m_pchData[i] = static_cast<char>(m_pchData[i] - 'a' + 'A');
        i += n;
    }
    return *this;
}

CString& CString::MakeLower() {
    for (int i = 0; i < GetLength();) {
        const int n = CharStep(m_pchData, i, GetLength());
        if (n == 1 && m_pchData[i] >= 'A' && m_pchData[i] <= 'Z') m_pchData[i] = static_cast<char>(m_pchData[i] - 'A' + 'a');
        i += n;
    }
    return *this;
}

CString& CString::TrimLeft() {
    int i = 0;
    while (i < GetLength() && IsWhite(static_cast<unsigned char>(m_pchData[i]))) ++i;
    if (i > 0) Delete(0, i);
    return *this;
}

// Trailing bytes of double-byte characters are 0x40 and above, so a white-space byte at the
// end is always a character of its own.
CString& CString::TrimRight() {
    int n = GetLength();
    while (n > 0 && IsWhite(static_cast<unsigned char>(m_pchData[n - 1]))) --n;
    if (n < GetLength()) {
        m_pchData[n] = '\0';
        Header()->nLength = n;
    }
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Delete(int nIndex, int nCount) {
    const int nLength = GetLength();
    if (nIndex < 0) nIndex = 0;
    if (nIndex >= nLength || nCount <= 0) return nLength;
    if (nCount > nLength - nIndex) nCount = nLength - nIndex;
    std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, static_cast<size_t>(nLength - nIndex - nCount + 1));
    Header()->nLength = nLength - nCount;
    return nLength - nCount;
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// Formats once into a buffer on the stack, then copies into this string's own storage,
// which is reused when it has room. Only a text longer than the stack buffer is formatted a
// second time, straight into storage of its length. The arguments may point into this very
// string, so its storage is written only after the formatting is done.
void CString::FormatV(const char* pszFormat, va_list args) {
    char szText[kFormatBufferSize];
    va_list second;
    va_copy(second, args);
    const int n = std::vsnprintf(szText, sizeof szText, pszFormat, args);
    if (n <= 0) {
        va_end(second);
        Empty();
        return;
    }
    if (n < static_cast<int>(sizeof szText)) {
        va_end(second);
        Assign(szText, n);
        return;
    }
    CString result;
    result.Reserve(n);
    std::vsnprintf(result.m_pchData, static_cast<size_t>(n) + 1, pszFormat, second);
    va_end(second);
    result.Header()->nLength = n;
    *this = std::move(result);
}

void CString::Preallocate(int nLength) {
    if (nLength > 0) Reserve(nLength);
}

char* CString::GetBuffer(int nMinLength) {
    if (nMinLength < GetLength()) nMinLength = GetLength();
    Reserve(nMinLength < 1 ? 1 : nMinLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
    if (m_pchData == EmptyText()) return;
    if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_pchData));
    if (nNewLength > Header()->nCapacity) nNewLength = Header()->nCapacity;
    m_pchData[nNewLength] = '\0';
    Header()->nLength = nNewLength;
}

void CString::Assign(const char* pch, int nLength) {
    if (nLength <= 0) {
        Empty();
        return;
    }
    if (m_pchData != EmptyText() && Header()->nCapacity >= nLength && (pch < m_pchData || pch > m_pchData + Header()->nCapacity)) {
        std::memcpy(m_pchData, pch, static_cast<size_t>(nLength));
    } else {
        CString fresh;
        fresh.Reserve(nLength);
        std::memcpy(fresh.m_pchData, pch, static_cast<size_t>(nLength));
        *this = std::move(fresh);
    }
    m_pchData[nLength] = '\0';
    Header()->nLength = nLength;
}

// Grows the storage to hold at least nCapacity bytes before the terminator, keeping the text.
void CString::Reserve(int nCapacity) {
    const bool bEmpty = m_pchData == EmptyText();
    if (!bEmpty && Header()->nCapacity >= nCapacity) return;
    int nNew = bEmpty ? 0 : Header()->nCapacity;
    // Half as much again, without passing the largest int.
    nNew = nNew <= 0x7FFFFFFF - nNew / 2 ? nNew + nNew / 2 : 0x7FFFFFFF;
    if (nNew < nCapacity) nNew = nCapacity;
    if (nNew < 15) nNew = 15;
    // Through operator new, as every other allocation of the module, so that one count (and
    // one failure) covers strings and objects alike.
    Data* pNew = static_cast<Data*>(::operator new(sizeof(Data) + static_cast<size_t>(nNew) + 1));
    const int nLength = GetLength();
    std::memcpy(pNew->Text(), m_pchData, static_cast<size_t>(nLength) + 1);
    pNew->nLength = nLength;
    pNew->nCapacity = nNew;
    Release();
    m_pchData = pNew->Text();
}

void CString::Release() {
    if (m_pchData != EmptyText()) ::operator delete(Header());
    m_pchData = EmptyText();
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) { return a.GetLength() == b.GetLength() && CompareBytes(a, b) == 0; }
bool operator==(const CString& a, const char* b) { return CompareBytes(a, b != nullptr ? b : "") == 0; }
bool operator==(const char* a, const CString& b) { return b == a; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return CompareBytes(a, b) < 0; }
