// cpuid_dump.cpp - the two CPUID dump layouts, parsed a line at a time over a bounded run.
#include "probes/cpuid_dump.h"

#include <cstring>

namespace {

char UpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// One line of the dump, [p, end).
struct Cursor {
    const char* p;
    const char* end;

    bool AtEnd() const { return p >= end; }
    char Peek() const { return p < end ? *p : '\0'; }
    void SkipBlanks() {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
    }
    // Skips a run of blanks, tabs, colons and dashes; false when there is none.
    bool SkipSeparators() {
        const char* start = p;
        while (p < end && (*p == ' ' || *p == '\t' || *p == ':' || *p == '-')) ++p;
        return p != start;
    }
    bool SkipText(const char* psz, bool bNoCase) {
        const std::size_t n = std::strlen(psz);
        if (static_cast<std::size_t>(end - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            char ch = p[i];
            char want = psz[i];
            if (bNoCase) {
                ch = UpperAscii(ch);
                want = UpperAscii(want);
            }
            if (ch != want) return false;
        }
        p += n;
        return true;
    }
    // 1 to 8 hexadecimal digits, not followed by another digit or letter.
    bool ReadHex(DWORD* pValue) {
        DWORD value = 0;
        int nDigits = 0;
        while (p < end) {
            const char ch = *p;
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else break;
            if (++nDigits > 8) return false;
            value = (value << 4) | static_cast<DWORD>(digit);
            ++p;
        }
        if (nDigits == 0) return false;
        const char next = Peek();
        if ((next >= 'g' && next <= 'z') || (next >= 'G' && next <= 'Z') || next == '_') return false;
        *pValue = value;
        return true;
    }
    // What may follow the last register: nothing, or blanks and then any text (most dumps
    // end a reading line with a comment, the registers as text in brackets).
    bool RestIsComment() const { return p == end || *p == ' ' || *p == '\t' || *p == '\r'; }
};

struct Reading {
    DWORD dwLeaf;
    DWORD regs[4];
};

// "CPUID 00000001: EAX-EBX-ECX-EDX".
bool ParseRegisterLine(Cursor c, Reading* pReading) {
    c.SkipBlanks();
    if (!c.SkipText("CPUID", true) || !c.SkipSeparators() || !c.ReadHex(&pReading->dwLeaf)) return false;
    for (DWORD& reg : pReading->regs)
        if (!c.SkipSeparators() || !c.ReadHex(&reg)) return false;
    return c.RestIsComment();
}

// "   0x00000001 0x00: eax=0x... ebx=0x... ecx=0x... edx=0x...".
bool ParseCpuidToolLine(Cursor c, Reading* pReading) {
    static const char* const kNames[4] = {"eax=0x", "ebx=0x", "ecx=0x", "edx=0x"};
    DWORD dwSubLeaf = 0;
    c.SkipBlanks();
    if (!c.SkipText("0x", true) || !c.ReadHex(&pReading->dwLeaf)) return false;
    c.SkipBlanks();
    if (!c.SkipText("0x", true) || !c.ReadHex(&dwSubLeaf) || !c.SkipText(":", false)) return false;
    for (int i = 0; i < 4; ++i) {
        c.SkipBlanks();
        if (!c.SkipText(kNames[i], true) || !c.ReadHex(&pReading->regs[i])) return false;
    }
    return c.RestIsComment();
}

// "------[ Logical CPU #1 ]------" or "CPU 1:": where the next processor's readings begin.
bool IsProcessorHeader(Cursor c) {
    for (const char* q = c.p; q + 13 <= c.end; ++q)
        if (std::memcmp(q, "Logical CPU #", 13) == 0) return true;
    c.SkipBlanks();
    if (!c.SkipText("CPU", false)) return false;
    c.SkipBlanks();
    while (c.Peek() >= '0' && c.Peek() <= '9') ++c.p;
    c.SkipBlanks();
    return c.SkipText(":", false);
}

}  // namespace

int ParseCpuidDump(const char* pBytes, std::size_t nLength, CpuReadings* pReadings) {
    std::memset(pReadings, 0, sizeof *pReadings);
    if (pBytes == nullptr) return 0;
    bool seen[8] = {false};
    int nReadings = 0;
    const char* p = pBytes;
    const char* const end = pBytes + nLength;
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lineEnd == nullptr) lineEnd = end;
        const Cursor line = {p, lineEnd};
        p = lineEnd < end ? lineEnd + 1 : end;

        Reading reading;
        if (!ParseRegisterLine(line, &reading) && !ParseCpuidToolLine(line, &reading)) {
            if (nReadings > 0 && IsProcessorHeader(line)) break;
            continue;
        }
        CpuidRegisters* pLeaf = LeafOf(pReadings, reading.dwLeaf);
        if (pLeaf != nullptr) {
            const int nSlot = reading.dwLeaf < 3 ? static_cast<int>(reading.dwLeaf)
                                                 : 3 + static_cast<int>(reading.dwLeaf - kExtendedLeafBase);
            if (seen[nSlot]) {
                if (reading.dwLeaf == 0) break;
                continue;
            }
            seen[nSlot] = true;
            *pLeaf = CpuidRegisters{reading.regs[0], reading.regs[1], reading.regs[2], reading.regs[3]};
        }
        ++nReadings;
    }
    if (nReadings > 0) pReadings->bAcToggles = pReadings->bIdToggles = true;
    return nReadings;
}
