#pragma once
// What a results file may hold and the reasons a load gives when it holds something
// else: one line for the user, shown under "測定結果の読み込みに失敗しました。".
#include <cstddef>
#include <string>
#include <string_view>

#include "base/extended.h"
#include "sheet/route_legs.h"

namespace torvenik::results {

// A results file is a few hundred bytes; anything past a megabyte is not one of ours,
// and refusing it before reading on keeps a stray huge file from filling memory.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// A leg no longer than the sheet holds (kMaxLegMetres, 100,000 km). The texts the sheet
// shows for that length read back at or below it (100000.00 Km; 109361329.80 yards, ten
// significant digits), so whatever a sheet holds loads again.
using torvenik::kMaxLegMetres;
static_assert(kMaxLegMetres == 100'000 * 1000.0);  // as kLengthTooLarge says
// A rest of at most 100,000 hours, the time the longest leg takes at the slowest speed
// that times a leg (speeds are whole km/h). Seven legs of that size stay far inside the 32-bit
// minutes the arrival times are counted in and the hours the total shows.
inline constexpr Extended kMaxRestHours = 100'000;

inline constexpr std::string_view kCannotOpen = "ファイルを開けません。";
inline constexpr std::string_view kTooLarge = "ファイルが大きすぎます（1 MB まで）。";
inline constexpr std::string_view kNotShiftJis = "Shift-JIS のテキストではありません。";
inline constexpr std::string_view kNotInShiftJis =
    "Shift-JIS で書けない文字があります（絵文字など）。";
inline constexpr std::string_view kEmpty = "ファイルが空です。";
inline constexpr std::string_view kBadDeparture = "出発時刻が時刻ではありません。";
inline constexpr std::string_view kTooFewFields = "項目が足りません。";
inline constexpr std::string_view kBadLegNumber = "番号が 1 から 7 ではありません。";
inline constexpr std::string_view kBadLength = "距離が数値ではありません。";
inline constexpr std::string_view kLengthTooLarge = "距離が大きすぎます（100000Km まで）。";
inline constexpr std::string_view kBadRest = "休憩の時間が読めません。";
inline constexpr std::string_view kCutOff = "行の途中でファイルが終わっています。";
inline constexpr std::string_view kNoTotalLine = "最後の行が合計の行ではありません。";
inline constexpr std::string_view kRestTooLong = "休憩の時間が長すぎます（100000時間まで）。";

// "3行目: 距離が数値ではありません。" for the file's line 3 (counted from 1).
inline std::string AtLine(std::size_t line_number, std::string_view what) {
    return std::to_string(line_number) + "行目: " + std::string(what);
}

}  // namespace torvenik::results
