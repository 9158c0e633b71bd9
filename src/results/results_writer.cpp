// Building the results text from the route sheet.
#include <algorithm>
#include <array>

#include "platform/files/code_page_932.h"
#include "results/results_format.h"
#include "results/results_text.h"
#include "sheet/distance_units.h"
#include "sheet/number_format.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

using results::kFieldSeparator;

// Point, transport, length with unit, duration: the padded columns of a leg line.
constexpr size_t kPaddedColumns = 4;
// Which padded columns are right-aligned (blanks before): only the length.
constexpr std::array<bool, kPaddedColumns> kPadBefore = {false, false, true, false};

struct LegCells {
    std::string number;
    std::array<std::string, kPaddedColumns> cells;
    std::array<size_t, kPaddedColumns> widths;  // in CP932 bytes
    std::string arrival;
};

// A row is written when it holds anything the user entered: a length, a rest, a point
// name or a transport other than the first. Only wholly empty rows stay out, so a save
// never drops a name or a transport typed into a row that has no length yet.
bool IsWritten(const RouteLeg& leg) {
    return leg.length_text != "0" || !leg.point_name.empty() ||
           (leg.transport != kCarOrdinaryRoad && leg.transport != kNoTransport);
}

// The length cell as written. A length that reads as 0 is written with the unit a load
// gives such a row (Km, or yards with the yard option), whatever label the row kept from
// an earlier length: loading the file and saving it again gives the same bytes.
std::string LengthCell(const RouteLeg& leg, bool yards) {
    const std::optional<Extended> value = ParsePlainDecimal(leg.length_text);
    const bool empty = value && *value == 0;
    return leg.length_text + (empty ? std::string(EmptyLengthUnit(yards)) : leg.unit_label);
}

std::string TransportText(TransportKind kind) {
    if (kind < 0 || kind >= static_cast<int>(kTransportItems.size())) return {};
    return std::string(kTransportItems[kind]);
}

// The departure box's text as the header writes it: a box whose trimmed text is shorter
// than two characters gets a leading "0"; an empty box is written "00" (a lone "0" would
// make a header that reads back as another time).
std::string PaddedDepartureText(const std::string& box) {
    const std::string_view trimmed = results::TrimBlanks(box);
    const size_t characters = results::Utf8Characters(trimmed).size();
    if (characters == 0) return "00";
    if (characters < 2) return "0" + std::string(trimmed);
    return box;
}

}  // namespace

ResultsFields SheetFields(const RouteSheet& sheet) {
    ResultsFields fields;
    fields.departure_hour = PaddedDepartureText(sheet.StartHourText());
    fields.departure_minute = PaddedDepartureText(sheet.StartMinitText());
    fields.header = {std::string(results::kHeaderLabel),
                     fields.departure_hour + ":" + fields.departure_minute};
    for (int row = 0; row < RouteSheet::kLegCount; ++row) {
        const RouteLeg& leg = sheet.Leg(row);
        if (!IsWritten(leg)) continue;
        fields.legs.push_back({std::to_string(row + 1), leg.point_name,
                               TransportText(leg.transport), LengthCell(leg, sheet.Options().yard),
                               leg.duration_text, leg.arrival_text});
    }
    fields.total = {std::string(results::kTotalLabel),
                    sheet.TotalLengthText() + sheet.TotalUnitText(), sheet.TotalHourText()};
    return fields;
}

std::optional<ResultsText> BuildResultsText(RouteSheet& sheet) {
    const ResultsFields fields = SheetFields(sheet);
    // The padded columns (point, transport, length, duration) are fields 1..4 of a leg.
    std::vector<LegCells> legs;
    std::array<size_t, kPaddedColumns> column_width{};
    for (const std::vector<std::string>& leg : fields.legs) {
        LegCells line{leg[0], {}, {}, leg[5]};
        for (size_t c = 0; c < kPaddedColumns; ++c) line.cells[c] = leg[c + 1];
        std::replace(line.cells[0].begin(), line.cells[0].end(), kFieldSeparator, '.');
        for (size_t c = 0; c < kPaddedColumns; ++c) {
            const auto width = Cp932ByteLength(line.cells[c]);
            if (!width) return std::nullopt;
            line.widths[c] = *width;
            column_width[c] = std::max(column_width[c], *width);
        }
        legs.push_back(std::move(line));
    }

    ResultsText text;
    text.lines.push_back(fields.header[0] + kFieldSeparator + fields.header[1]);
    for (const LegCells& leg : legs) {
        std::string line = leg.number;
        for (size_t c = 0; c < kPaddedColumns; ++c) {
            const std::string padding(column_width[c] - leg.widths[c], ' ');
            line += kFieldSeparator;
            line += kPadBefore[c] ? padding + leg.cells[c] : leg.cells[c] + padding;
        }
        line += kFieldSeparator;
        line += leg.arrival;
        text.lines.push_back(std::move(line));
    }
    text.lines.push_back(fields.total[0] + kFieldSeparator + fields.total[1] + kFieldSeparator +
                         fields.total[2]);

    for (const std::string& line : text.lines) {
        const auto bytes = Utf8ToCp932(line);
        if (!bytes) return std::nullopt;  // before the departure boxes change
        text.bytes += *bytes;
        text.bytes += results::kLineEnd;
    }

    // The boxes themselves take the padded texts, and their change handling runs. The
    // padding shows the departure as the file writes it; it is no change of the user's, so
    // a print leaves the sheet as saved or unsaved as it was.
    const bool saved = sheet.Saved();
    sheet.SetStartHourText(fields.departure_hour);
    sheet.SetStartMinitText(fields.departure_minute);
    sheet.SetSaved(saved);
    return text;
}

std::string SheetClipboardText(const RouteSheet& sheet) {
    const ResultsFields fields = SheetFields(sheet);
    std::string text;
    auto add = [&text](const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += '\t';
            // A tab or a line break inside a cell would split it in the spreadsheet.
            for (const char ch : row[i])
                text += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
        }
        text += '\n';
    };
    add(fields.header);
    for (const std::vector<std::string>& leg : fields.legs) add(leg);
    add(fields.total);
    return text;
}

std::string CopyText(const RouteSheet& sheet, std::optional<Extended> straight_metres) {
    if (straight_metres) return StraightResultText(*straight_metres, sheet.Options().yard);
    return SheetClipboardText(sheet);
}

}  // namespace torvenik
