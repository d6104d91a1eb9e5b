// mbcs.h - double-byte character helpers for texts in the ANSI code page.
//
// Text scanners step over a double-byte character (lead byte plus the byte after it) as one
// unit. Which bytes are lead bytes is the system's answer for its ANSI code page; the
// Windows build asks IsDBCSLeadByte, a native build uses the rules of code page 932.
#pragma once

bool IsAnsiLeadByte(unsigned char ch);

// Bytes taken by the character at p: 2 for a lead byte followed by a non-NUL byte, 1 for any
// other non-NUL byte (a lone lead byte before the terminator counts as one), 0 at the NUL.
inline int AnsiCharLength(const char* p) {
    if (p[0] == '\0') return 0;
    if (IsAnsiLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0') return 2;
    return 1;
}

// As above for a counted run: a lead byte in the run's last position counts as one byte.
inline int AnsiCharLength(const char* p, int remaining) {
    if (remaining <= 0) return 0;
    if (remaining >= 2 && IsAnsiLeadByte(static_cast<unsigned char>(p[0]))) return 2;
    return 1;
}
