// Reading a results file back into the route sheet. The text is parsed and checked in
// full before anything is applied, so a load either succeeds or leaves the sheet alone.
#include <array>
#include <cmath>
#include <optional>

#include "platform/files/code_page_932.h"
#include "results/load_failure.h"
#include "results/results_format.h"
#include "results/results_text.h"
#include "sheet/distance_units.h"
#include "sheet/number_format.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

using results::TrimBlanks;

constexpr size_t kLegFieldsNeeded = 5;  // number, point, transport, length, duration
constexpr std::string_view kHoursMark = "時間";
constexpr std::string_view kMinutesMark = "分";

// A leg line as it will be applied to its row.
struct LegPlan {
    int row = 0;
    std::string point_name;
    std::optional<TransportKind> transport;  // none: the row keeps its transport
    std::string length_text;
    std::string unit_label;
    Extended metres = 0;
    std::string duration_text;
    std::optional<Extended> rest_hours;  // set when the row is a rest stop after this line
};

struct LoadPlan {
    std::string hour_text = "00";
    std::string minit_text = "00";
    double start_time = 0;
    std::vector<LegPlan> legs;
};

// Lines end at CR LF, a lone CR or a lone LF; a break at the very end adds no empty
// line; a NUL byte ends the text.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

// A leg line's fields: split at every "," and nothing else, each field without blanks
// and control characters at its ends. Splitting at bytes is safe in CP932: neither ","
// nor a byte below 33 can be the second byte of a double-byte character.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t comma = line.find(results::kFieldSeparator);
        fields.push_back(TrimBlanks(line.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return fields;
}

// A whole number: digits only (an optional "+"), within 32 bits.
std::optional<int> WholeNumber(std::string_view text) {
    const auto value = ParseDecimalInt(text);
    if (!value || *value < 0 || text.starts_with('-')) return std::nullopt;
    return *value;
}

// Hours of a rest row from its duration text: "<h>時間<m>分", "<h>時間" or "<m>分".
std::optional<Extended> RestHours(std::string_view text) {
    const size_t hours_at = text.find(kHoursMark);
    std::optional<int> hours = 0;
    std::optional<int> minutes = 0;
    if (hours_at != std::string_view::npos) {
        hours = WholeNumber(text.substr(0, hours_at));
        const size_t after = hours_at + kHoursMark.size();
        const size_t minutes_at = text.find(kMinutesMark, after);
        if (minutes_at != std::string_view::npos) {
            minutes = WholeNumber(text.substr(after, minutes_at - after));
        }
    } else {
        const size_t minutes_at = text.find(kMinutesMark);
        if (minutes_at == std::string_view::npos) return std::nullopt;
        minutes = WholeNumber(text.substr(0, minutes_at));
    }
    if (!hours || !minutes) return std::nullopt;
    return static_cast<Extended>(*hours) + static_cast<Extended>(*minutes) / 60;
}

// The departure time in the header ("09:05", also "9:5"): the whole numbers on either
// side of the colon, hour 0..23, minute 0..59.
struct HeaderClock {
    int hour = 0;
    int minute = 0;
};

std::optional<HeaderClock> HeaderTime(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hour = WholeNumber(TrimBlanks(text.substr(0, colon)));
    const auto minute = WholeNumber(TrimBlanks(text.substr(colon + 1)));
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return HeaderClock{*hour, *minute};
}

std::string Characters(const std::vector<std::string_view>& chars, size_t first, size_t count) {
    std::string out;
    for (size_t i = first; i < first + count && i < chars.size(); ++i) out += chars[i];
    return out;
}

// A departure box's text: two digits, as the writer pads them, so that "0:5" becomes
// "00" and "05" and saves back as a header that loads.
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

// The header line: "出発時刻," then the hour, ":", the minute (the five characters after
// the comma are read). Returns false for a header whose time is not valid; leaves plan
// alone and returns true with is_header false when the line is no header. Only the
// label's bytes and those few characters are looked at, however long the line.
bool ReadHeader(std::string_view line, LoadPlan& plan, bool& is_header) {
    static const std::string label_bytes = *Utf8ToCp932(results::kHeaderLabel);
    is_header = false;
    if (!line.starts_with(label_bytes)) return true;
    is_header = true;
    // The comma and the time are at most six CP932 characters of two bytes each.
    constexpr size_t kTimeCharacters = 6;
    std::string_view after = line.substr(label_bytes.size());
    after = after.substr(0, kTimeCharacters * 2);
    std::optional<std::string> decoded = Cp932ToUtf8(after);
    // A cut double-byte character at the end of the window: one byte less.
    if (!decoded && !after.empty()) decoded = Cp932ToUtf8(after.substr(0, after.size() - 1));
    if (!decoded) return false;
    const auto chars = results::Utf8Characters(*decoded, kTimeCharacters);
    const auto time = HeaderTime(Characters(chars, 1, 5));
    if (!time) return false;
    plan.hour_text = TwoDigits(time->hour);
    plan.minit_text = TwoDigits(time->minute);
    plan.start_time = DayFraction(time->hour, time->minute);
    return true;
}

// Length and unit from the length field: yards, Km, or otherwise metres with the last
// byte (the writer's "m") dropped. Empty when it reads, else what is wrong.
std::string_view ReadLength(std::string_view field, LegPlan& leg) {
    static const std::string yard_bytes = *Utf8ToCp932(kUnitYard);
    std::string_view number = field;
    Extended factor = 1;
    if (field.ends_with(yard_bytes)) {
        number.remove_suffix(yard_bytes.size());
        leg.unit_label = std::string(kUnitYard);
        factor = kMetresPerYard;
    } else if (field.ends_with(kUnitKm)) {
        number.remove_suffix(kUnitKm.size());
        leg.unit_label = std::string(kUnitKm);
        factor = kMetresPerKm;
    } else {
        if (!number.empty()) number.remove_suffix(1);
        leg.unit_label = std::string(kUnitMetre);
    }
    const auto value = ParsePlainDecimal(number);
    if (!value) return results::kBadLength;
    leg.length_text = std::string(number);
    leg.metres = *value * factor;
    if (!(leg.metres <= results::kMaxLegMetres)) return results::kLengthTooLarge;
    return {};
}

std::optional<TransportKind> MatchTransport(std::string_view field) {
    for (size_t kind = 0; kind < kTransportItems.size(); ++kind) {
        if (field == *Utf8ToCp932(kTransportItems[kind])) return static_cast<TransportKind>(kind);
    }
    return std::nullopt;
}

struct ParseResult {
    std::optional<LoadPlan> plan;
    std::string reason;  // set when there is no plan
};

ParseResult Refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// The file's text in CP932, the encoding the reader parses, or why there is none.
struct FileText {
    std::string cp932;
    std::string reason;  // set when the file is neither CP932 nor UTF-8 text we can hold
};

// From UTF-8 (without a byte-order mark) to CP932, line by line so that a character CP932
// has no code for is reported at its line.
FileText Utf8FileToCp932(std::string_view utf8) {
    if (!IsUtf8Text(utf8)) return {{}, std::string(results::kNotShiftJis)};
    if (std::optional<std::string> cp932 = Utf8ToCp932(utf8)) return {std::move(*cp932), {}};
    const std::vector<std::string_view> lines = SplitLines(utf8);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Utf8ToCp932(lines[i])) return {{}, results::AtLine(i + 1, results::kNotInShiftJis)};
    }
    return {{}, std::string(results::kNotInShiftJis)};  // past a NUL, which ends the text
}

// Which encoding the bytes are in. The program writes CP932; a file edited and saved in
// a text editor of this desktop is UTF-8, perhaps with a byte-order mark. Japanese UTF-8
// can happen to be valid CP932 as well (as other characters) and CP932 can happen to be
// valid UTF-8, so the header decides where there is one: its label in either encoding.
// Without a header, CP932 comes first, as before.
FileText FileTextAsCp932(std::string_view bytes) {
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    static const std::string cp932_label = *Utf8ToCp932(results::kHeaderLabel);
    if (bytes.starts_with(kUtf8Bom)) return Utf8FileToCp932(bytes.substr(kUtf8Bom.size()));
    if (bytes.starts_with(results::kHeaderLabel)) return Utf8FileToCp932(bytes);
    // Every byte is checked, also those of the total line and after a NUL that are never
    // read: a file that is not text anywhere is not a results file.
    if (bytes.starts_with(cp932_label) || Cp932ToUtf8(bytes)) return {std::string(bytes), {}};
    return Utf8FileToCp932(bytes);
}

// Parses and checks the whole text against the sheet's current transports (a row that
// a line does not give a transport keeps the one it has, which decides whether its
// duration is read as a rest).
ParseResult Parse(std::string_view file_bytes, const RouteSheet& sheet) {
    if (file_bytes.size() > results::kMaxFileBytes) return Refuse(std::string(results::kTooLarge));
    const FileText text = FileTextAsCp932(file_bytes);
    if (!text.reason.empty()) return Refuse(text.reason);
    const std::string_view bytes = text.cp932;
    if (!Cp932ToUtf8(bytes)) return Refuse(std::string(results::kNotShiftJis));
    std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty()) return Refuse(std::string(results::kEmpty));
    LoadPlan plan;
    bool is_header = false;
    if (!ReadHeader(lines.front(), plan, is_header))
        return Refuse(results::AtLine(1, results::kBadDeparture));
    const size_t first_leg = is_header ? 1 : 0;
    const size_t total_line = lines.size() - 1;  // the total line is not read

    std::array<TransportKind, RouteSheet::kLegCount> transport{};
    for (int row = 0; row < RouteSheet::kLegCount; ++row) transport[row] = sheet.Transport(row);

    for (size_t index = first_leg; index < total_line; ++index) {
        const auto refuse = [index](std::string_view what) {
            return Refuse(results::AtLine(index + 1, what));
        };
        const auto fields = SplitFields(lines[index]);
        if (fields.size() < kLegFieldsNeeded) return refuse(results::kTooFewFields);
        const auto number = WholeNumber(fields[0]);
        if (!number || *number < 1 || *number > RouteSheet::kLegCount)
            return refuse(results::kBadLegNumber);
        LegPlan leg;
        leg.row = *number - 1;
        // The whole file is CP932, so its fields are too.
        leg.point_name = *Cp932ToUtf8(fields[1]);
        leg.duration_text = *Cp932ToUtf8(fields[4]);
        leg.transport = MatchTransport(fields[2]);
        if (leg.transport) transport[leg.row] = *leg.transport;
        if (const std::string_view wrong = ReadLength(fields[3], leg); !wrong.empty())
            return refuse(wrong);
        if (transport[leg.row] == kRestStop) {
            leg.rest_hours = RestHours(leg.duration_text);
            if (!leg.rest_hours) return refuse(results::kBadRest);
            if (*leg.rest_hours > results::kMaxRestHours) return refuse(results::kRestTooLong);
        }
        plan.legs.push_back(std::move(leg));
    }
    // Every file the program writes ends with its total line. A file whose last line is
    // anything else was cut off (a copy broken off, a full disk, a crash that left the
    // file's end as zero bytes) or had its end deleted: that last line would be taken for
    // the total line and its leg lost without a word, and a file cut right after the
    // header would load as an empty sheet. The total line itself is never read, so a file
    // cut inside it holds every leg whole. Checked after the leg lines, so that a file
    // that is no results file at all is told by its first wrong line; where the file stops
    // inside a line, the reason says so.
    static const std::string total_label = *Utf8ToCp932(results::kTotalLabel);
    if (!lines.back().starts_with(total_label)) {
        const bool inside_a_line = bytes.find('\0') == std::string_view::npos &&
                                   !bytes.ends_with('\n') && !bytes.ends_with('\r');
        return Refuse(results::AtLine(lines.size(),
                                      inside_a_line ? results::kCutOff : results::kNoTotalLine));
    }
    return {std::move(plan), {}};
}

// Applies a checked plan; nothing here can fail.
void Apply(const LoadPlan& plan, RouteSheet& sheet) {
    sheet.SetStartHourText(plan.hour_text);
    sheet.SetStartMinitText(plan.minit_text);
    sheet.SetStartTime(plan.start_time);

    // A load replaces the whole sheet: a row the file does not hold is an empty row of the
    // first transport, not a rest or a bicycle left over from the sheet before. A row a
    // line holds keeps only what the line does not give (its transport, and the time of a
    // travel row that no speed can time).
    std::array<RouteLeg, RouteSheet::kLegCount> legs{};
    std::array<bool, RouteSheet::kLegCount> read{};
    std::array<bool, RouteSheet::kLegCount> rest{};
    for (const LegPlan& line : plan.legs) {
        const int row = line.row;
        RouteLeg& leg = legs[row];
        if (!read[row]) leg = sheet.Leg(row);
        read[row] = true;
        leg.point_name = line.point_name;
        if (line.transport) leg.transport = *line.transport;
        leg.length_text = line.length_text;
        leg.unit_label = line.unit_label;
        leg.metres = line.metres;
        leg.duration_text = line.duration_text;
        rest[row] = line.rest_hours.has_value();
        if (line.rest_hours) leg.hours = *line.rest_hours;  // the duration text stays as read
    }
    sheet.ReplaceAll(legs);
    for (int row = 0; row < RouteSheet::kLegCount; ++row) {
        if (!read[row] || rest[row]) continue;
        // Travel durations are never taken from the file: they follow the current speeds.
        sheet.ComputeLegTime(row);
        sheet.ShowDuration(row, sheet.LegHours(row));
    }
    sheet.UpdateArrivalTimes();
    // The totals come before the lengths are shown again, so they see the unit labels
    // as read from the file.
    sheet.UpdateTotals();
    sheet.ShowLengthsFromMetres();
}

}  // namespace

LoadResult LoadResultsText(RouteSheet& sheet, std::string_view bytes) {
    ParseResult parsed = Parse(bytes, sheet);
    if (parsed.plan) {
        sheet.SetLoading(true);
        Apply(*parsed.plan, sheet);
    }
    sheet.SetLoading(false);
    // The sheet now holds exactly what the file holds.
    if (parsed.plan) sheet.SetSaved(true);
    return {parsed.plan.has_value(), std::move(parsed.reason)};
}

}  // namespace torvenik
