// item_report.cpp - report labels and the recursive layout of an item tree.
#include "items/item_report.h"

#include <cstring>
#include <utility>

#include "fileinfo/text/phrase_tokens.h"
#include "fileinfo/text/report_layout.h"

namespace {

struct LabelCode {
    const char* pszCode;
    const char* pszLabel;
};

// Label codes are "&#", two decimal digits and "&": a shape of their own, never a phrase token.
const LabelCode kLabelCodes[] = {
    {"&#01&", "\x8a\xd6\x98\x41\x82\xc3\x82\xaf\x82\xe7\x82\xea\x82\xbd File Type"},  // 関連づけられた File Type
    {"&#02&", "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93"},  // 標準のアクション
    {"&#03&", "\x83\x4e\x83\x43\x83\x62\x83\x4e\x83\x72\x83\x85\x81\x5b\x83\x41\x82\xf0\x8e\x67\x82\xa4"},  // クイックビューアを使う
    {"&#04&", "\x83\x5f\x83\x45\x83\x93\x83\x8d\x81\x5b\x83\x68\x8e\x9e\x82\xc9\x8a\x4a\x82\xad\x8a\x6d\x94\x46\x82\xf0\x82\xb7\x82\xe9"},  // ダウンロード時に開く確認をする
    {"&#05&", "\x8f\xed\x82\xc9\x8a\x67\x92\xa3\x8e\x71\x82\xf0\x95\x5c\x8e\xa6"},  // 常に拡張子を表示
    {"&#06&", "\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93\x82\xf0\x8e\xc0\x8d\x73\x82\xb7\x82\xe9\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93"},  // アクションを実行するアプリケーション
    {"&#07&", "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x6e\x83\x93\x83\x68\x83\x8b"},  // ウィンドウハンドル
    {"&#08&", "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x88\xca\x92\x75"},  // ウィンドウ位置
    {"&#09&", "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x58\x83\x5e\x83\x43\x83\x8b"},  // ウィンドウスタイル
    {"&#10&", "\x83\x82\x83\x57\x83\x85\x81\x5b\x83\x8b\x83\x70\x83\x58"},  // モジュールパス
    {"&#11&", "\x83\x76\x83\x8d\x83\x5a\x83\x58ID"},  // プロセスID
    {"&#12&", "\x83\x76\x83\x89\x83\x43\x83\x49\x83\x8a\x83\x65\x83\x42"},  // プライオリティ
    {"&#13&", "\x83\x81\x83\x82\x83\x8a\x8e\x67\x97\x70\x8f\xf3\x8b\xb5"},  // メモリ使用状況
    {"&#14&", "\x83\x82\x83\x57\x83\x85\x81\x5b\x83\x8b"},  // モジュール
    {"&#15&", "Load Address"},
    {"&#16&", "Entry Point"},
    {"&#17&", "DDE\x82\xf0\x8e\x67\x82\xa4"},  // DDEを使う
    {"&#18&", "DDE\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57"},  // DDEメッセージ
    {"&#19&", "\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93"},  // アプリケーション
    {"&#20&", "DDE\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93\x82\xaa\x8e\xc0\x8d\x73\x82\xb5\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x82\xc6\x82\xab"},  // DDEアプリケーションが実行していないとき
    {"&#21&", "\x83\x67\x83\x73\x83\x62\x83\x4e"},  // トピック
    {"&#22&", "\x83\x5e\x83\x43\x83\x80\x83\x58\x83\x5e\x83\x93\x83\x76"},  // タイムスタンプ
    {"&#23&", "\x83\x74\x83\x40\x83\x43\x83\x8b\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93"},  // ファイルバージョン
    {"&#24&", "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93"},  // バージョン
    {"&#25&", "DDE\x82\xf0\x8e\x67\x82\xed\x82\xc8\x82\xa2"},  // DDEを使わない
    {"&#26&", "\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93\x81\x46print"},  // アクション：print
    {"&#27&", "Copyright"},
    {"&#28&", "LinkDate"},
    {"&#29&", "\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93\x81\x46open"},  // アクション：open
    {"&#30&", "\x83\x52\x83\x81\x83\x93\x83\x67"},  // コメント
    {"&#31&", "WIN32_SHARE_PROCESS"},
    {"&#32&", "WIN32_OWN_PROCESS"},
};

const char kTopBulletAndBlank[] = "\x81\xa1 ";    // ■ and a blank
const char kInnerBulletAndBlank[] = "\x81\xa0 ";  // □ and a blank
const char kValueBullet[] = "\x81\x9b ";   // ○ and a blank
const char kEmptyBullet[] = "\x81\x45 ";   // ・ and a blank
const int kBaseIndent = 6;
const int kIndentStep = 2;
const int kLeafIndent = 2;
const int kValueIndent = 4;

// The label a label code stands for, or null for a name that is none of the codes. Only a
// name of the codes' shape ("&#", two digits, "&") is looked for among them.
const char* CodeLabelOf(const CString& strName) {
    if (strName.GetLength() != 5 || strName[0] != '&' || strName[1] != '#') return nullptr;
    for (const LabelCode& code : kLabelCodes)
        if (strName == code.pszCode) return code.pszLabel;
    return nullptr;
}

// nBlanks blanks, the bullet, then the item's label (a code's label, or its name with the
// tokens expanded), in one allocation unless the tokens make it longer.
CString Heading(int nBlanks, const char* pszBullet, const CInfoItem* pItem) {
    const char* pszCodeLabel = CodeLabelOf(pItem->m_strName);
    const char* pszLabel = pszCodeLabel != nullptr ? pszCodeLabel : pItem->m_strName.GetString();
    const int nBullet = static_cast<int>(std::strlen(pszBullet));
    CString strHeading;
    char* p = strHeading.GetBuffer(nBlanks + nBullet + static_cast<int>(std::strlen(pszLabel)));
    std::memset(p, ' ', static_cast<size_t>(nBlanks));
    std::memcpy(p + nBlanks, pszBullet, static_cast<size_t>(nBullet));
    strHeading.ReleaseBuffer(nBlanks + nBullet);
    if (pszCodeLabel != nullptr)
        strHeading += pszCodeLabel;
    else
        AppendDecodedPhraseTokens(strHeading, pszLabel);
    return strHeading;
}

// A heading line: as FormatLabelLines lays out a label without a value, which is the label
// itself when it is narrower than the width (then it goes into the lines as it is).
void AddHeading(CStringArray& lines, CString&& strHeading, int nWidth) {
    if (strHeading.GetLength() < nWidth)
        lines.Add(std::move(strHeading));
    else
        FormatLabelLines(lines, "", strHeading, nWidth, 0);
}

// nBlanks blanks as a text: from a constant run when it is long enough.
const char kBlanks[] = "                                                                                ";
const int kBlankCount = static_cast<int>(sizeof kBlanks - 1);

}  // namespace

void GetReportLabel(const CInfoItem* pItem, CString& strLabel, CString& strValue) {
    strLabel.Empty();
    strValue.Empty();
    if (pItem == nullptr) return;
    strValue = DecodePhraseTokens(pItem->m_strValue);
    const char* pszCodeLabel = CodeLabelOf(pItem->m_strName);
    strLabel = pszCodeLabel != nullptr ? CString(pszCodeLabel) : DecodePhraseTokens(pItem->m_strName);
}

void RenderItemReport(const CInfoItem* pItem, CStringArray& lines, int nWidth, int nDepth) {
    if (pItem == nullptr) return;
    if (nDepth < 0) nDepth = 0;
    const int nIndent = kBaseIndent + kIndentStep * nDepth;
    // The labels and values as GetReportLabel gives them, built straight into their lines.
    if (!pItem->m_children.IsEmpty()) {
        AddHeading(lines, Heading(nIndent, nDepth == 0 ? kTopBulletAndBlank : kInnerBulletAndBlank, pItem), nWidth);
        for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
            RenderItemReport(pItem->m_children.GetNext(pos), lines, nWidth, nDepth + 1);
        return;
    }
    // A value without "&" holds no token: it is laid out as it stands.
    const char* pszValue = pItem->m_strValue.GetString();
    CString strDecoded;
    if (std::strchr(pszValue, '&') != nullptr) {
        strDecoded = DecodePhraseTokens(pszValue);
        pszValue = strDecoded;
    }
    const int nLeafIndent = nIndent + kLeafIndent;
    AddHeading(lines, Heading(nLeafIndent, pszValue[0] == '\0' ? kEmptyBullet : kValueBullet, pItem), nWidth);
    if (pszValue[0] == '\0') return;
    const int nValueBlanks = nLeafIndent + kValueIndent;
    if (nValueBlanks <= kBlankCount)
        FormatLabelLines(lines, pszValue, kBlanks + kBlankCount - nValueBlanks, nWidth, 0);
    else
        FormatLabelLines(lines, pszValue, CString(' ', nValueBlanks), nWidth, 0);
}
