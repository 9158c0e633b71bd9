#pragma once
// The results file: the route sheet as a small table of text lines in code page 932,
// each line ended by CR LF, and the way back from such a file into the sheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/extended.h"

namespace torvenik {

class RouteSheet;

// The results text as built from the sheet.
struct ResultsText {
    // The lines in UTF-8 without line ends: the header, one line per written leg, the
    // total line. Printing draws these.
    std::vector<std::string> lines;
    // The same lines in code page 932, each followed by CR LF: the file's bytes.
    std::string bytes;
};

// The sheet's fields as the results file holds them, before separators and padding. The
// file, the printed page and the clipboard all take their fields from here.
struct ResultsFields {
    std::vector<std::string> header;             // 出発時刻, departure "hh:mm"
    std::vector<std::vector<std::string>> legs;  // number, point, transport, length with
                                                 // unit, duration, arrival; written legs only
    std::vector<std::string> total;              // 合計, length with unit, duration
    // The departure boxes' texts as the header writes them (a lone digit gets a "0").
    std::string departure_hour, departure_minute;
};
// A leg is written when it holds anything: a length text other than "0", a point name,
// or a transport other than 車(一般道) (休憩 included). A length that reads as 0 carries
// the unit a load gives it (Km, or ヤード with the yard option).
ResultsFields SheetFields(const RouteSheet& sheet);

// The sheet for the clipboard: the results file's fields, unpadded, one tab between two
// fields, each line ended by LF, in UTF-8, so it pastes into a spreadsheet as a table. A
// tab or line break inside a field becomes a blank. The sheet is not changed (the
// departure boxes keep their texts).
std::string SheetClipboardText(const RouteSheet& sheet);

// What 編集 → コピー copies: with a straight result shown (its length in metres), that
// result as its one line ("3.25Km"); otherwise the sheet.
std::string CopyText(const RouteSheet& sheet, std::optional<Extended> straight_metres);

// Builds the results text (OutputResults). Rows are written as SheetFields says. Point, transport
// and duration cells are padded after, the length cell before, to the widest cell of their column
// in CP932 bytes; "," in a point name becomes ".". A departure box whose trimmed text is shorter
// than two characters first gets a leading "0" (an empty box becomes "00"); that is set as the
// box's text, so its change handling re-reads StartTime.
// nullopt when a cell holds a character CP932 cannot hold; the sheet is then unchanged.
std::optional<ResultsText> BuildResultsText(RouteSheet& sheet);

// The outcome of a load: loaded, or the reason it was not as one line for the user
// ("3行目: 距離が数値ではありません。"), which the caller shows under
// "測定結果の読み込みに失敗しました。".
struct LoadResult {
    bool loaded = false;
    std::string reason;  // empty when loaded
    explicit operator bool() const { return loaded; }
};

// Reads a results file's bytes into the sheet (steps of MenuLoadClick after the file
// dialog). The whole text is parsed and checked first; only a text that passes is
// applied, so a failure leaves the sheet, the departure boxes and StartTime as they
// were. Loading is true while the text is applied and false afterwards (the sheet's
// change handling then leaves Saved alone); a completed load makes Saved true, since the
// sheet then holds what the file holds.
//
// Rows the file does not hold become empty rows of transport 車(一般道).
//
// Failures (limits in results/load_failure.h): more than 1 MB; bytes that are not CP932
// text anywhere in the file; no line; a last line that is not the total line (a file cut
// off, inside a line or right after one); a header whose time is not h:mm within the day; a
// leg line (every line but the last, which is the total line) with fewer than five
// fields, a leg number outside 1..7, a length that is not a plain decimal number (digits
// and at most one ".") or longer than 100,000 km, or a rest duration that does not read
// as "<h>時間<m>分", "<h>時間" or "<m>分" or is longer than 100,000 hours.
LoadResult LoadResultsText(RouteSheet& sheet, std::string_view bytes);

// Builds the text and writes it to path in one atomic replace; on success Saved becomes
// true. False when the text cannot be built or the file not written (an existing file
// is then unchanged; the departure boxes may have been padded, as building does).
bool SaveResultsFile(RouteSheet& sheet, const std::string& path);

// Reads the file and loads it as LoadResultsText does; fails also when the file cannot
// be read or is larger than 1 MB (then only that much is read). Loading is false
// afterwards in every case.
LoadResult LoadResultsFile(RouteSheet& sheet, const std::string& path);

}  // namespace torvenik
