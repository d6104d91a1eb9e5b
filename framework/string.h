// string.h - CString: a byte string in the ANSI code page.
//
// The one data member points at NUL-terminated bytes, so that a host that reads an item in
// place sees a plain C string there. A small header with the length and the capacity sits
// just before the text. Copies are deep; there is no reference counting and no locale
// conversion (LoadString converts the UTF-16 resource text to code page 932 explicitly).
#pragma once

#include <cstdarg>

#include "framework/types.h"

class CString {
public:
    CString();
    CString(const char* psz);
    CString(const char* pch, int nLength);
    explicit CString(char ch, int nRepeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);

    int GetLength() const { return Header()->nLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();

    operator const char*() const { return m_pchData; }
    const char* GetString() const { return m_pchData; }
    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, char ch) { m_pchData[nIndex] = ch; }

    // Byte-wise comparison as unsigned values; Compare gives <0, 0 or >0.
    int Compare(const char* psz) const;
    // Both texts upper-cased first (ASCII letters only; double-byte characters untouched).
    int CompareNoCase(const char* psz) const;

    // Double-byte aware: a match never starts on the trailing byte of a character.
    int Find(const char* pszSub, int nStart = 0) const;
    int Find(char ch, int nStart = 0) const;
    int ReverseFind(char ch) const;

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    CString& MakeUpper();
    CString& MakeLower();
    // White space: blank, tab, line feed, vertical tab, form feed, carriage return.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();

    int Delete(int nIndex, int nCount = 1);

    void Format(const char* pszFormat, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(const char* pszFormat, va_list args);

    // The text of a number in the module's string table; false (and the text unchanged)
    // when the table has no such number. Defined in string_load_win32.cpp.
    bool LoadString(UINT nID);

    // Room for nLength bytes before the terminator, so that appending up to that length
    // allocates nothing more; the text is unchanged.
    void Preallocate(int nLength);

    // Direct access for routines that fill the text in place.
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    struct Data {
        int nLength;
        int nCapacity;
        char* Text() { return reinterpret_cast<char*>(this + 1); }
    };
    Data* Header() const { return reinterpret_cast<Data*>(m_pchData) - 1; }
    void Assign(const char* pch, int nLength);
    void Reserve(int nCapacity);
    void Release();

    char* m_pchData;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator<(const CString& a, const CString& b);

// Byte-wise comparison of two C strings as unsigned values.
int CompareBytes(const char* a, const char* b);
