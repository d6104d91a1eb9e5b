// machine_model.cpp - the model lookup's decisions: the key, a line of hdid.dat, and the
// built-in table.
#include "probes/machine_model.h"

#include <cstring>

// Turns a model code into a name and catalogue numbers, from a line of text or from the rows
// below. ModelKeyOf trims the code first, because MatchModelLine and FindBuiltInModel compare the
// whole key without trimming it. The rows carry no count, so the search runs until it meets "EOF";
// that row has to stay last.
const ModelTableRow kModelTable[] = {
    {"QX-100", "\x83T\x83\x93\x83v\x83\x8B\x8B@ QX-100", "QX100-A"},
    {"QX-200", "\x83T\x83\x93\x83v\x83\x8B\x8B@ QX-200 (\x83X\x83\x8A\x83\x80)", "QX200-B/QX200-C"},
    {"NB-10", "\x8C\xA9\x96{ \x83m\x81[\x83g\x8C^", "NB10-J"},
    // A code in two rows: only the first is ever found.
    {"QX-200", "\x8F" "d\x95\xA1\x82\xB5\x82\xBD\x8Ds (\x8C\xA9\x82\xC2\x82\xA9\x82\xE7\x82\xC8\x82\xA2)", "QX200-Z"},
    {"EOF", "", ""},
};

CString ModelKeyOf(const char* pszCode) {
    CString key(pszCode);
    key.Trim();
    return key;
}

bool MatchModelLine(const char* pszLine, const char* pszKey, CString* pName, CString* pCatalogue, CString* pExtra) {
    const char* pTab = std::strchr(pszLine, '\t');
    if (pTab == nullptr) return false;
    if (CString(pszLine, static_cast<int>(pTab - pszLine)) != pszKey) return false;
    CString rest(pTab);
    rest.Trim();
    const int nNameEnd = rest.Find('\t');
    // The trim above also drops a tab at the end, so "K TAB Name TAB" has no tab left here and
    // fails as a line with too few fields. The outputs are still untouched.
    if (nNameEnd < 0) return false;
    CString name = rest.Left(nNameEnd);
    CString after = rest.Mid(nNameEnd + 1);
    after.TrimLeft();
    CString catalogue, extra;
    const int nCatalogueEnd = after.Find('\t');
    if (nCatalogueEnd >= 0) {
        catalogue = after.Left(nCatalogueEnd);
        extra = after.Mid(nCatalogueEnd + 1);
        extra.Trim();
    } else {
        catalogue = after;
    }
    name.TrimRight();
    catalogue.TrimRight();
    extra.TrimRight();
    *pName = name;
    *pCatalogue = catalogue;
    *pExtra = extra;
    return true;
}

const ModelTableRow* FindBuiltInModel(const char* pszKey) {
    for (const ModelTableRow* pRow = kModelTable; std::strcmp(pRow->pszCode, "EOF") != 0; ++pRow)
        if (std::strcmp(pRow->pszCode, pszKey) == 0) return pRow;
    return nullptr;
}
