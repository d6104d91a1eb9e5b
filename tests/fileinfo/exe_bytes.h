// exe_bytes.h - builders of small executables as bytes (DOS, NE with a 16-bit version
// resource, LE, cut PE) and of version resource parts, for the file information tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian writers into a byte string.
inline void PutWord(std::string* p, size_t at, unsigned n) {
    if (p->size() < at + 2) p->resize(at + 2, '\0');
    (*p)[at] = static_cast<char>(n & 0xFF);
    (*p)[at + 1] = static_cast<char>(n >> 8 & 0xFF);
}
inline void PutDword(std::string* p, size_t at, std::uint32_t n) {
    PutWord(p, at, n & 0xFFFF);
    PutWord(p, at + 2, n >> 16);
}

// A DOS header ("MZ") of nSize bytes (at least 64) whose new-header offset field holds lOffset.
inline std::string DosHeader(std::int32_t lOffset, size_t nSize = 64) {
    std::string bytes(nSize < 64 ? 64 : nSize, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    PutDword(&bytes, 60, static_cast<std::uint32_t>(lOffset));
    return bytes;
}

// One node of a 16-bit version resource: length, value length, key, value, children, each
// part aligned to four bytes from the block's start (which the builder keeps aligned).
inline std::string VersionNode16(const std::string& key, const std::string& value, const std::vector<std::string>& children) {
    std::string node(4, '\0');
    node += key;
    node += '\0';
    while (node.size() % 4) node += '\0';
    node += value;
    for (const std::string& child : children) {
        while (node.size() % 4) node += '\0';
        node += child;
    }
    PutWord(&node, 0, static_cast<unsigned>(node.size()));
    PutWord(&node, 2, static_cast<unsigned>(value.size()));
    return node;
}

inline std::string VersionString16(const std::string& key, const std::string& text) {
    return VersionNode16(key, text + std::string(1, '\0'), {});
}

// The fixed record (52 bytes) with the given version words.
inline std::string FixedFileInfo(std::uint32_t fileMs, std::uint32_t fileLs, std::uint32_t productMs,
                                 std::uint32_t productLs) {
    std::string fixed(52, '\0');
    PutDword(&fixed, 0, 0xFEEF04BD);
    PutDword(&fixed, 4, 0x00010000);
    PutDword(&fixed, 8, fileMs);
    PutDword(&fixed, 12, fileLs);
    PutDword(&fixed, 16, productMs);
    PutDword(&fixed, 20, productLs);
    return fixed;
}

// A 16-bit Windows executable: DOS header, NE header at 0x40 and, when given, a resource
// table holding one version resource (type 16, id 1) whose data is versionBlock.
inline std::string NeExecutable(const std::string& versionBlock) {
    std::string bytes = DosHeader(0x40, 0x40);
    std::string ne(64, '\0');
    ne[0] = 'N';
    ne[1] = 'E';
    ne[0x36] = 2;  // Windows
    const unsigned kResourceTable = 0x40;  // from the NE header
    std::string table;
    if (!versionBlock.empty()) {
        PutWord(&table, 0, 4);               // sizes and offsets in 16-byte units
        PutWord(&table, 2, 0x8010);          // type: version
        PutWord(&table, 4, 1);               // one resource
        PutDword(&table, 6, 0);
        PutWord(&table, 10, 0x100 >> 4);     // data at file offset 0x100
        PutWord(&table, 12, static_cast<unsigned>((versionBlock.size() + 15) >> 4));
        PutWord(&table, 14, 0x0030);
        PutWord(&table, 16, 0x8001);         // id 1
        PutWord(&table, 18, 0);
        PutWord(&table, 20, 0);
        PutWord(&table, 22, 0);              // end of the types
    }
    const unsigned kResidentNames = kResourceTable + static_cast<unsigned>(table.size());
    PutWord(&ne, 0x24, kResourceTable);
    PutWord(&ne, 0x26, kResidentNames);
    PutWord(&ne, 0x28, kResidentNames + 8);
    PutWord(&ne, 0x2A, kResidentNames + 8);
    bytes += ne;
    bytes += table;
    bytes += std::string("\x04TEST\0\0\0", 8);  // resident names: the module's name
    if (!versionBlock.empty()) {
        bytes.resize(0x100, '\0');
        bytes += versionBlock;
        bytes.resize((bytes.size() + 15) & ~static_cast<size_t>(15), '\0');
    }
    return bytes;
}

// A PE header at offset 0x80: signature, then the link date at +8 and the checksum at +88.
inline std::string PeFile(size_t nKeepAfterSignature) {
    std::string bytes = DosHeader(0x80, 0x80);
    std::string pe(4 + 248, '\0');
    pe.replace(0, 4, std::string("PE\0\0", 4));
    PutDword(&pe, 8, 0x3A2B1C0D);
    PutDword(&pe, 88, 0x00012345);
    return bytes + pe.substr(0, nKeepAfterSignature);
}
