#pragma once
// Printing the route sheet: the results text placed on one page of the default printer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/printer.h"

namespace torvenik {

class RouteSheet;

// The document name the spooler shows for the job.
inline constexpr std::string_view kPrintJobTitle = "道路距離測定結果-Torvenik";
inline constexpr int kPrintFontPoints = 12;

// Where the lines stand, in dots of a 600 dpi printer: line i at (200, 200 + 150 i), a
// quarter inch apart, so the 12-point text (a sixth of an inch) never touches the next
// line. A printer of another resolution gets the same places on paper.
inline constexpr int kPageDotsPerInch = 600;
inline constexpr int kPageLeft = 200;
inline constexpr int kPageTop = 200;
inline constexpr int kPageLinePitch = 150;

struct PageLine {
    int x = 0;  // dots of the printer, from the printable area's left edge
    int y = 0;  // top of the text, dots from the printable area's top edge
    std::string text;
    bool operator==(const PageLine&) const = default;
};

// The lines placed for a printer of `dots_per_inch`, positions rounded to whole dots.
std::vector<PageLine> LayOutPage(const std::vector<std::string>& lines, int dots_per_inch);

enum class PrintOutcome { Sent, Failed };

// What 印刷 says when it could not print: the reason the printer gave, and that
// PDFに保存 writes the same page without a printer.
std::string PrintFailedMessage(PrintFailure why);

// OutputResults for printing: opens the job titled kPrintJobTitle, builds the results text
// (which pads the departure boxes as saving does), draws its lines in `face` at 12 points
// and hands the job to the spooler. Sent only when the spooler accepted the job. On any
// failure the job is cancelled, one line saying what failed goes to standard error and
// Failed is returned; when the job could not even begin, the sheet is left untouched.
// Saved is never changed here.
PrintOutcome PrintResults(RouteSheet& sheet, Printer& printer, const std::string& face);

}  // namespace torvenik
