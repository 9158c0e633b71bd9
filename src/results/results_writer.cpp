// Building the results text from the route sheet.
#include <algorithm>
#include <array>

#include "platform/files/code_page_932.h"
#include "results/results_format.h"
#include "results/results_text.h"
#include "sheet/route_sheet.h"

namespace torvenik {
namespace {

using results::kFieldSeparator;

// Point, transport, length with unit, duration: the padded columns of a leg line.
constexpr size_t kPaddedColumns = 4;
// Which padded columns are right-aligned (blanks before): only the length.
constexpr std::array<bool, kPaddedColumns> kPadBefore = {false, false, true, false};

struct LegCells {
    int row;
    std::array<std::string, kPaddedColumns> cells;
    std::array<size_t, kPaddedColumns> widths;  // in CP932 bytes
    std::string arrival;
};

bool IsWritten(const RouteLeg& leg) {
    return leg.length_text != "0" || leg.transport == kRestStop;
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

std::optional<ResultsText> BuildResultsText(RouteSheet& sheet) {
    std::vector<LegCells> legs;
    std::array<size_t, kPaddedColumns> column_width{};
    for (int row = 0; row < RouteSheet::kLegCount; ++row) {
        const RouteLeg& leg = sheet.Leg(row);
        if (!IsWritten(leg)) continue;
        LegCells line{row, {}, {}, leg.arrival_text};
        line.cells[0] = leg.point_name;
        std::replace(line.cells[0].begin(), line.cells[0].end(), kFieldSeparator, '.');
        line.cells[1] = TransportText(leg.transport);
        line.cells[2] = leg.length_text + leg.unit_label;
        line.cells[3] = leg.duration_text;
        for (size_t c = 0; c < kPaddedColumns; ++c) {
            const auto width = Cp932ByteLength(line.cells[c]);
            if (!width) return std::nullopt;
            line.widths[c] = *width;
            column_width[c] = std::max(column_width[c], *width);
        }
        legs.push_back(std::move(line));
    }

    const std::string hour = PaddedDepartureText(sheet.StartHourText());
    const std::string minit = PaddedDepartureText(sheet.StartMinitText());

    ResultsText text;
    text.lines.push_back(std::string(results::kHeaderLabel) + kFieldSeparator + hour + ":" + minit);
    for (const LegCells& leg : legs) {
        std::string line = std::to_string(leg.row + 1);
        for (size_t c = 0; c < kPaddedColumns; ++c) {
            const std::string padding(column_width[c] - leg.widths[c], ' ');
            line += kFieldSeparator;
            line += kPadBefore[c] ? padding + leg.cells[c] : leg.cells[c] + padding;
        }
        line += kFieldSeparator;
        line += leg.arrival;
        text.lines.push_back(std::move(line));
    }
    text.lines.push_back(std::string(results::kTotalLabel) + kFieldSeparator +
                         sheet.TotalLengthText() + sheet.TotalUnitText() + kFieldSeparator +
                         sheet.TotalHourText());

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
    sheet.SetStartHourText(hour);
    sheet.SetStartMinitText(minit);
    sheet.SetSaved(saved);
    return text;
}

}  // namespace torvenik
