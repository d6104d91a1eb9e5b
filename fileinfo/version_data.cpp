// version_data.cpp - reading a version resource: the translation, the fixed record, texts.
#include "fileinfo/version_data.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "fileinfo/file_info.h"
#include "fileinfo/text/text_buffer.h"
#include "framework/little_endian.h"

namespace {

const int kPathBufferSize = 261;
// The fixed record's fields up to the product version: signature, structure version, then
// the file version's most and least significant words, then the product version's.
const UINT kFixedVersionsEnd = 24;

VersionNumbers SplitVersion(DWORD dwMost, DWORD dwLeast) {
    return VersionNumbers{{dwMost >> 16, dwMost & 0xFFFF, dwLeast >> 16, dwLeast & 0xFFFF}};
}

// atoi: leading white space, an optional sign, decimal digits; saturates instead of overflowing.
DWORD ReadDecimal(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    long long llValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (llValue <= 0x80000000LL) llValue = llValue * 10 + (*p - '0');
    if (bNegative) llValue = -llValue;
    if (llValue > 0x7FFFFFFFLL) llValue = 0x7FFFFFFFLL;
    if (llValue < -0x80000000LL) llValue = -0x80000000LL;
    return static_cast<DWORD>(static_cast<std::int32_t>(llValue));
}

}  // namespace

CVersionData::CVersionData() : m_readings(SystemVersionReadings()) {}

CVersionData::CVersionData(const VersionReadings& readings) : m_readings(readings) {}

bool CVersionData::Load(const char* pszPath) {
    m_data.clear();
    char szPath[kPathBufferSize];
    CopyToBuffer(pszPath, szPath, sizeof szPath);
    const DWORD nSize = m_readings.pfnGetSize(szPath);
    if (nSize == 0) return false;
    m_data.assign(nSize, 0);
    if (!m_readings.pfnGetData(szPath, nSize, m_data.data())) {
        m_data.clear();
        return false;
    }
    return true;
}

bool CVersionData::Query(const char* pszSubBlock, const void** ppValue, UINT* pnLength) const {
    if (m_data.empty()) return false;
    *ppValue = nullptr;
    *pnLength = 0;
    if (!m_readings.pfnQuery(m_data.data(), pszSubBlock, ppValue, pnLength)) return false;
    // A damaged resource can place a value at or past the end of the data (or report one
    // elsewhere): such a value is absent, whatever length is claimed for it.
    const BYTE* p = static_cast<const BYTE*>(*ppValue);
    const BYTE* pBegin = m_data.data();
    return p != nullptr && std::less_equal<const BYTE*>()(pBegin, p) && std::less<const BYTE*>()(p, pBegin + m_data.size());
}

std::size_t CVersionData::WithinData(const void* pValue, UINT nLength) const {
    // The system reports the length its data claims, which a damaged resource may make run
    // past the end of the data; a value (inside the data, as Query ensures) never reaches
    // beyond it.
    const std::size_t nLeft = m_data.size() - static_cast<std::size_t>(static_cast<const BYTE*>(pValue) - m_data.data());
    return nLength < nLeft ? nLength : nLeft;
}

bool CVersionData::FixedVersions(VersionNumbers* pFile, VersionNumbers* pProduct) const {
    const void* pValue = nullptr;
    UINT nLength = 0;
    if (!Query("\\", &pValue, &nLength) || WithinData(pValue, nLength) < kFixedVersionsEnd) return false;
    const CLittleEndianReader fixed(pValue, kFixedVersionsEnd);
    if (pFile != nullptr) *pFile = SplitVersion(fixed.Dword(8), fixed.Dword(12));
    if (pProduct != nullptr) *pProduct = SplitVersion(fixed.Dword(16), fixed.Dword(20));
    return true;
}

bool CVersionData::Translation(WORD* pwLanguage, WORD* pwCodePage) const {
    const void* pValue = nullptr;
    UINT nLength = 0;
    // A table shorter than one pair counts as missing.
    if (Query("\\VarFileInfo\\Translation", &pValue, &nLength) && WithinData(pValue, nLength) >= 4) {
        const CLittleEndianReader pair(pValue, 4);
        *pwLanguage = pair.Word(0);
        *pwCodePage = pair.Word(2);
        return true;
    }
    static const WORD kFallbackCodePages[] = {0x04E4, 0x04B0, 0};
    for (WORD wCodePage : kFallbackCodePages) {
        const char* pText = nullptr;
        int nText = 0;
        if (Text(0x0409, wCodePage, "FileVersion", &pText, &nText)) {
            *pwLanguage = 0x0409;
            *pwCodePage = wCodePage;
            return true;
        }
    }
    return false;
}

bool CVersionData::Text(WORD wLanguage, WORD wCodePage, const char* pszName, const char** ppText,
                        int* pnLength) const {
    char szKey[64 + 64];
    std::snprintf(szKey, sizeof szKey, "\\StringFileInfo\\%04x%04x\\%.64s", wLanguage, wCodePage, pszName);
    const void* pValue = nullptr;
    UINT nLength = 0;
    if (!Query(szKey, &pValue, &nLength)) return false;
    const char* pText = static_cast<const char*>(pValue);
    // The text ends at its first zero, at the length the system gave, and at the end of the
    // data when it lies inside the data.
    const std::size_t nLimit = WithinData(pText, nLength);
    std::size_t n = 0;
    while (n < nLimit && pText[n] != '\0') ++n;
    *ppText = pText;
    *pnLength = static_cast<int>(n);
    return true;
}

VersionNumbers ParseFileVersionText(const char* pszText) {
    VersionNumbers numbers{{0, 0, 0, 0}};
    if (pszText == nullptr) return numbers;
    // Each number is read where the text stands; a missing dot leaves the later numbers 0.
    const char* p = pszText;
    for (int i = 0; i < 2; ++i) {
        numbers.dw[i] = ReadDecimal(p);
        const char* pDot = std::strchr(p, '.');
        if (pDot == nullptr) return numbers;
        p = pDot + 1;
    }
    numbers.dw[2] = ReadDecimal(p);
    const char* pDot = std::strchr(p, '.');
    if (pDot != nullptr) numbers.dw[3] = ReadDecimal(pDot + 1);
    return numbers;
}

const VersionTextField kVersionTextFields[11] = {
    {"Comments", FIT_COMMENTS, FI_COMMENTS, false},
    {"CompanyName", FIT_COMPANYNAME, FI_COMPANYNAME, false},
    {"FileDescription", FIT_FILEDESCRIPTION, FI_FILEDESCRIPTION, true},
    {"InternalName", FIT_INTERNALNAME, FI_INTERNALNAME, false},
    {"LegalCopyright", FIT_LEGALCOPYRIGHT, FI_LEGALCOPYRIGHT, false},
    {"LegalTrademarks", FIT_LEGALTRADEMARKS, FI_LEGALTRADEMARKS, false},
    {"ProductName", FIT_PRODUCTNAME, FI_PRODUCTNAME, false},
    {"PrivateBuild", FIT_PRIVATEBUILD, FI_PRIVATEBUILD, false},
    {"SpecialBuild", FIT_SPECIALBUILD, FI_SPECIALBUILD, false},
    {"FileVersion", FIT_FILEVERSION, FI_FILEVERSIONTEXT, false},
    {"ProductVersion", FIT_PRODUCTVERSION, FI_PRODUCTVERSIONTEXT, false},
};

void SplitDosDateTime(WORD wDate, WORD wTime, int anFields[6]) {
    anFields[0] = 1980 + (wDate >> 9);
    anFields[1] = (wDate >> 5) & 0x0F;
    anFields[2] = wDate & 0x1F;
    anFields[3] = wTime >> 11;
    anFields[4] = (wTime >> 5) & 0x3F;
    anFields[5] = (wTime & 0x1F) * 2;
}
