// page_texts.h - the page's own wording (UTF-8); everything else on it is the module's text
// or the table's.
#pragma once

namespace page_text {

inline constexpr char kTitle[] = "メモリ情報";
inline constexpr char kMachineModel[] = "機種";
inline constexpr char kProcessor[] = "プロセッサ";
inline constexpr char kClock[] = "クロック";
inline constexpr char kTableSource[] = "SMBIOS テーブル";
inline constexpr char kCreated[] = "作成日時";
inline constexpr char kUnknown[] = "不明";

inline constexpr char kSlotMap[] = "スロット配置";
inline constexpr char kNoSlots[] = "SMBIOS にメモリスロットの記録がありません。";
inline constexpr char kArray[] = "メモリアレイ";
inline constexpr char kHandle[] = "ハンドル";
inline constexpr char kNoSockets[] = "スロットの記録がありません";
inline constexpr char kEmptySocket[] = "空きスロット";
inline constexpr char kUnknownKind[] = "種類不明";
// Followed by the number of sockets left out of the map.
inline constexpr char kMoreSocketsBefore[] = "配置図にはこのほか ";
inline constexpr char kMoreSocketsAfter[] = " 個のスロットを載せていません（情報ツリーとデータにはすべてあります）。";

inline constexpr char kMemoryBar[] = "メモリ容量";
inline constexpr char kFindings[] = "診断結果";
inline constexpr char kNoFindings[] = "指摘事項はありません。";
inline constexpr char kTree[] = "情報ツリー";

inline constexpr char kSeverityInfo[] = "情報";
inline constexpr char kSeverityAdvisory[] = "注意";
inline constexpr char kSeverityWarning[] = "警告";
inline constexpr char kSeverityCritical[] = "重大";

}  // namespace page_text
