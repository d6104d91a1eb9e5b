// tree_output.cpp - text, JSON and archive forms of an item tree.
#include "host/qlncheck/tree_output.h"

#include "framework/archive.h"
#include "framework/file.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/text_output.h"
#include "items/info_item.h"

namespace {

void AppendJson(const CInfoItem* pItem, int nDepth, int nIndent, std::string* pOut) {
    const std::string indent(static_cast<size_t>(nDepth) * 2 + static_cast<size_t>(nIndent), ' ');
    *pOut += indent + "{\n";
    *pOut += indent + "  \"name\": " + JsonQuote(Cp932ToUtf8(pItem->m_strName)) + ",\n";
    *pOut += indent + "  \"value\": " + JsonQuote(Cp932ToUtf8(pItem->m_strValue)) + ",\n";
    *pOut += indent + "  \"attributes\": " + std::to_string(pItem->m_dwAttributes) + ",\n";
    if (pItem->m_children.IsEmpty()) {
        *pOut += indent + "  \"children\": []\n";
    } else {
        *pOut += indent + "  \"children\": [\n";
        for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;) {
            AppendJson(pItem->m_children.GetNext(pos), nDepth + 2, nIndent, pOut);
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

std::string ItemTreeJson(const CInfoItem* pRoot, int nIndent) {
    std::string out;
    AppendJson(pRoot, 0, nIndent, &out);
    return out;
}

std::string MemoryJsonDocument(const CInfoItem* pRoot, const std::string& source, const std::string& moduleVersion) {
    std::string tree = ItemTreeJson(pRoot, 2);
    tree.erase(0, 2);  // the first line follows its member name
    return "{\n  " + JsonDocumentHead(kMemorySchema) + ",\n  \"module\": {\"name\": \"QLNRAM.DLL\", \"version\": " +
           JsonQuote(AnsiToUtf8(moduleVersion.c_str())) + "},\n  \"source\": " + JsonQuote(AnsiToUtf8(source.c_str())) +
           ",\n  \"tree\": " + tree + "}\n";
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
