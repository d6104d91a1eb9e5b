// exe_header_fuzz.cpp - the executable header decoding and the version resource decisions on
// any bytes.
//
// Input: a choice byte, then the bytes. The bytes are read as a file's headers, and as a
// file's version data, served through the version calls. The query call walks the data as the system does:
// blocks of length, value length, (bit 0: type word and UTF-16 key, else a code page key),
// value and children at four-byte bounds, and it reports a value where the block places it
// (also at or past the end of the data) with the length the block claims, which may run
// past the data. As the system's ANSI calls do, the UTF-16 layout's
// data comes with room behind it, where a text value is handed out converted to bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fileinfo/exe_header.h"
#include "fileinfo/version_data.h"
#include "fuzz/fuzz_support.h"

namespace {

const BYTE* g_pData = nullptr;
std::size_t g_nSize = 0;
bool g_bWide = false;

WORD Word(const BYTE* pBlock, std::size_t nOffset) {
    return static_cast<WORD>(pBlock[nOffset] | pBlock[nOffset + 1] << 8);
}

std::size_t Align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

// One block of the version data at nOffset, within nLimit bytes of pData.
struct Block {
    std::size_t nOffset, nEnd, nKey, nKeyEnd, nValue, nChildren;
    WORD wValueLength;
    bool bText;
};

// The size of the data the calls hand out: in the UTF-16 layout the resource and twice its
// size behind it for converted texts.
std::size_t DataSize() { return g_bWide ? 3 * g_nSize : g_nSize; }

bool BlockAt(const BYTE* pData, std::size_t nOffset, std::size_t nLimit, Block* pBlock) {
    const std::size_t nHeader = g_bWide ? 6 : 4;
    if (nOffset > nLimit || nLimit - nOffset < nHeader) return false;
    const WORD wLength = Word(pData, nOffset);
    if (wLength < nHeader) return false;
    Block b;
    b.nOffset = nOffset;
    b.nEnd = nLimit - nOffset < wLength ? nLimit : nOffset + wLength;
    b.wValueLength = Word(pData, nOffset + 2);
    const bool bText = g_bWide && Word(pData, nOffset + 4) == 1;
    b.bText = bText;
    b.nKey = nOffset + nHeader;
    std::size_t n = b.nKey;
    const std::size_t nStep = g_bWide ? 2 : 1;
    while (n + nStep <= b.nEnd && (g_bWide ? Word(pData, n) != 0 : pData[n] != 0)) n += nStep;
    if (n + nStep > b.nEnd) return false;
    b.nKeyEnd = n;
    b.nValue = Align4(n + nStep);
    const std::size_t nValueBytes = bText ? 2u * b.wValueLength : b.wValueLength;
    b.nChildren = Align4(b.nValue + nValueBytes);
    *pBlock = b;
    return true;
}

bool KeyIs(const BYTE* pData, const Block& b, const std::string& name) {
    const std::size_t nStep = g_bWide ? 2 : 1;
    if ((b.nKeyEnd - b.nKey) / nStep != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned ch = g_bWide ? Word(pData, b.nKey + 2 * i) : pData[b.nKey + i];
        const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(ch) != lower(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

DWORD GetSize(const char* pszPath) {
    FUZZ_CHECK(std::strlen(pszPath) < 261);
    return static_cast<DWORD>(DataSize());
}

int GetData(const char* pszPath, DWORD nSize, void* pData) {
    FUZZ_CHECK(nSize == DataSize());
    std::memset(pData, 0, nSize);
    std::memcpy(pData, g_pData, g_nSize);
    return 1;
}

int Query(const void* pVoid, const char* pszSubBlock, const void** ppValue, UINT* pnLength) {
    const BYTE* pData = static_cast<const BYTE*>(pVoid);
    Block block;
    if (!BlockAt(pData, 0, g_nSize, &block)) return 0;
    const std::string path(pszSubBlock);
    std::size_t nAt = 0;
    while (nAt < path.size()) {
        if (path[nAt] == '\\') {
            ++nAt;
            continue;
        }
        const std::size_t nNext = path.find('\\', nAt);
        const std::string name = path.substr(nAt, nNext == std::string::npos ? std::string::npos : nNext - nAt);
        nAt = nNext == std::string::npos ? path.size() : nNext;
        Block child;
        std::size_t nChild = block.nChildren;
        bool bFound = false;
        while (BlockAt(pData, nChild, block.nEnd, &child)) {
            if (KeyIs(pData, child, name)) {
                bFound = true;
                break;
            }
            if (child.nEnd <= nChild) break;
            nChild = Align4(child.nEnd);
        }
        if (!bFound) return 0;
        block = child;
    }
    // Where the block puts the value, also at or past the end of the data (a damaged
    // resource), computed as the system computes it.
    *ppValue = reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(pData) + block.nValue);
    if (block.bText) {
        // The text's low bytes into the room behind the resource, as far as both reach.
        const std::uintptr_t nConverted = reinterpret_cast<std::uintptr_t>(pData) + g_nSize + block.nValue;
        for (std::size_t i = 0; i < block.wValueLength && block.nValue + 2 * i + 1 < g_nSize; ++i)
            reinterpret_cast<BYTE*>(nConverted)[i] = pData[block.nValue + 2 * i];
        *ppValue = reinterpret_cast<const void*>(nConverted);
    }
    *pnLength = block.wValueLength;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pInput, size_t nInput) {
    if (nInput == 0) return 0;
    const std::uint8_t nChoice = pInput[0];
    GuardedBuffer bytes(static_cast<int>(nInput - 1));
    if (nInput > 1) std::memcpy(bytes.Data(), pInput + 1, nInput - 1);
    const BYTE* pData = reinterpret_cast<const BYTE*>(bytes.Data());
    const std::size_t nSize = nInput - 1;

    ExeHeader header;
    const int nKind = ReadExeHeaderFromMemory(pData, nSize, &header);
    FUZZ_CHECK(nKind == header.nKind);
    FUZZ_CHECK(nKind >= kExeNotExecutable && nKind <= kExePe);
    if (header.bHasLinkDate || header.bHasCheckSum) FUZZ_CHECK(nKind == kExePe);
    if (header.bNewHeaderUnreachable) FUZZ_CHECK(nKind == kExeNotExecutable);

    g_pData = pData;
    g_nSize = nSize;
    g_bWide = (nChoice & 1) != 0;
    {
        CVersionData data(VersionReadings{&GetSize, &GetData, &Query});
        if (data.Load("C:\\fuzz\\file.dll")) {
            VersionNumbers file, product;
            data.FixedVersions(&file, &product);
            WORD wLanguage = 0, wCodePage = 0;
            if (data.Translation(&wLanguage, &wCodePage)) {
                for (const VersionTextField& field : kVersionTextFields) {
                    const char* pText = nullptr;
                    int nLength = -1;
                    if (!data.Text(wLanguage, wCodePage, field.pszName, &pText, &nLength)) continue;
                    FUZZ_CHECK(nLength >= 0);
                    // The text lies in the data the calls delivered.
                    FUZZ_CHECK(pText != nullptr);
                    (void)std::memchr(pText, 1, static_cast<std::size_t>(nLength));
                    GuardedText text(std::string(pText, static_cast<std::size_t>(nLength)));
                    ParseFileVersionText(text.Get());
                }
            }
        }
    }
    return 0;
}
