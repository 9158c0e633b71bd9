// Printing the route sheet.
#include "results/results_print.h"

#include <cstdint>
#include <iostream>

#include "platform/print/printer.h"
#include "results/results_text.h"

namespace torvenik {
namespace {

// A position in 600-dpi dots scaled to the printer's dots, halves rounded up.
int ToPrinterDots(int page_dots, int dots_per_inch) {
    const std::int64_t scaled = std::int64_t{page_dots} * dots_per_inch;
    return static_cast<int>((scaled + kPageDotsPerInch / 2) / kPageDotsPerInch);
}

PrintOutcome Fail(Printer& printer, bool begun, const char* step) {
    std::cerr << "torvenik: printing failed (" << step << ")";
    const std::string why = printer.LastError();
    if (!why.empty()) std::cerr << ": " << why;
    std::cerr << '\n';
    if (begun) printer.Abort();
    return PrintOutcome::Failed;
}

}  // namespace

std::vector<PageLine> LayOutPage(const std::vector<std::string>& lines, int dots_per_inch) {
    std::vector<PageLine> page;
    page.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = kPageTop + kPageLinePitch * static_cast<int>(i);
        page.push_back(
            {ToPrinterDots(kPageLeft, dots_per_inch), ToPrinterDots(y, dots_per_inch), lines[i]});
    }
    return page;
}

PrintOutcome PrintResults(RouteSheet& sheet, Printer& printer, const std::string& face) {
    // The job begins before the text is built: without a printer the departure boxes
    // keep their texts and nothing about the sheet changes.
    if (!printer.BeginDoc(std::string(kPrintJobTitle)))
        return Fail(printer, false, "no default printer or the job could not begin");
    const auto text = BuildResultsText(sheet);
    if (!text) return Fail(printer, true, "a cell holds a character code page 932 lacks");
    if (printer.Resolution() <= 0) return Fail(printer, true, "the printer has no resolution");
    printer.SetFont(face, kPrintFontPoints);
    for (const PageLine& line : LayOutPage(text->lines, printer.Resolution())) {
        if (!printer.TextOut(line.x, line.y, line.text))
            return Fail(printer, true, "drawing a line");
    }
    // Announced only once the spooler has the job, so a job it refuses is never
    // reported as sent.
    if (!printer.EndDoc()) return Fail(printer, false, "handing the job to the spooler");
    return PrintOutcome::Sent;
}

}  // namespace torvenik

namespace torvenik {

std::string PrintFailedMessage(PrintFailure why) {
    std::string text = "印刷できませんでした。";
    switch (why) {
        case PrintFailure::NoPrinter:
            text += "既定のプリンターが設定されていません。";
            break;
        case PrintFailure::Refused:
            text += "プリンターが印刷を受け付けませんでした。プリンターの状態を確認してください。";
            break;
        case PrintFailure::Other:
            text += "印刷するページを作れませんでした。";
            break;
    }
    return text + "「ファイル」→「PDFに保存」なら、プリンターがなくても同じページを保存できます。";
}

}  // namespace torvenik
