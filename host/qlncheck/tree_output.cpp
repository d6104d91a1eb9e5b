// tree_output.cpp - text, JSON and archive forms of an item tree.
#include "host/qlncheck/tree_output.h"

#include <cstdio>

#include "framework/archive.h"
#include "framework/file.h"
#include "host/qlncheck/text_output.h"
#include "items/info_item.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char ch) { return (ch & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none.
size_t SequenceLength(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t nLength = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // bounds of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + nLength > text.size()) return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < nLength; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return nLength;
}

void AppendJson(const CInfoItem* pItem, int nDepth, std::string* pOut) {
    const std::string indent(static_cast<size_t>(nDepth) * 2, ' ');
    *pOut += indent + "{\n";
    *pOut += indent + "  \"name\": " + JsonQuote(Cp932ToUtf8(pItem->m_strName)) + ",\n";
    *pOut += indent + "  \"value\": " + JsonQuote(Cp932ToUtf8(pItem->m_strValue)) + ",\n";
    *pOut += indent + "  \"attributes\": " + std::to_string(pItem->m_dwAttributes) + ",\n";
    if (pItem->m_children.IsEmpty()) {
        *pOut += indent + "  \"children\": []\n";
    } else {
        *pOut += indent + "  \"children\": [\n";
        for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
            AppendJson(pItem->m_children.GetNext(pos), nDepth + 2, pOut);
            if (pos != nullptr) pOut->insert(pOut->size() - 1, ",");
        }
        *pOut += indent + "  ]\n";
    }
    *pOut += indent + "}\n";
}

void AppendText(const CInfoItem* pItem, int nDepth, bool bUtf8, std::string* pOut) {
    *pOut += std::string(static_cast<size_t>(nDepth) * 2, ' ');
    *pOut += bUtf8 ? Cp932ToUtf8(pItem->m_strName) : std::string(pItem->m_strName);
    if (!pItem->m_strValue.IsEmpty()) *pOut += ": " + (bUtf8 ? Cp932ToUtf8(pItem->m_strValue) : std::string(pItem->m_strValue));
    *pOut += '\n';
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        AppendText(pItem->m_children.GetNext(pos), nDepth + 1, bUtf8, pOut);
}

}  // namespace

std::string JsonQuote(const std::string& utf8) {
    std::string out = "\"";
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char ch = static_cast<unsigned char>(utf8[at]);
        const size_t nLength = SequenceLength(utf8, at);
        if (nLength == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        if (nLength > 1) {
            out.append(utf8, at, nLength);
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch < 0x20 || ch == 0x7F) {
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\u%04X", ch);
            out += szEscape;
        } else {
            out += static_cast<char>(ch);
        }
        at += nLength;
    }
    return out + "\"";
}

std::string ItemTreeJson(const CInfoItem* pRoot) {
    std::string out;
    AppendJson(pRoot, 0, &out);
    return out;
}

std::string ItemTreeText(const CInfoItem* pRoot, bool bUtf8) {
    std::string out;
    AppendText(pRoot, 0, bUtf8, &out);
    return out;
}

bool WriteItemArchive(CInfoItem* pRoot, CFile* pFile, std::string* pError) {
    // The module's writer flushes the archive as it fills: a file error then is raised in
    // the module (the framework's files never throw across images) and absorbed there, item
    // by item; one that remains for the last flush is raised here.
    try {
        CArchive ar(pFile, CArchive::store);
        pRoot->Serialize(ar);
        ar.Close();
        pFile->Flush();
    } catch (CFileException* e) {
        *pError = "writing the archive failed (error " + std::to_string(e->m_lOsError) + ")";
        e->Delete();
        return false;
    }
    return true;
}
