// The File menu's 印刷 (print): forwards to the print rule and says how it went.
#include "platform/print/default_printer.h"
#include "platform/print/pdf_file_printer.h"
#include "platform/x11/window_ops.h"
#include "results/results_print.h"
#include "results/save_failure.h"
#include "windows/main_window/tform1.h"
#include "windows/main_window/tform1_files.h"
#include "windows/message_boxes.h"

namespace torvenik {

void TForm1::MenuPrintClick() {
    DefaultPrinter printer;
    // The page takes the face of the main window's design font (IPAGothic by
    // substitution): fixed pitch, a Japanese character two ASCII columns wide, so the
    // padded columns line up on paper as in the file.
    const std::string face = kTForm1FontFace;
    const PrintOutcome outcome = PrintResults(sheet_, printer, face);
    ShowMessage(outcome == PrintOutcome::Sent
                    ? QStringLiteral("「道路距離測定結果」をプリンターポートへ送信しました。")
                    : QString::fromStdString(PrintFailedMessage(printer.LastFailure())),
                this);
}

void TForm1::MenuSavePdfClick() {
    SetStayOnTop(this, false);
    const std::optional<QString> path = RunPdfSaveDialog(this, pdfFileName_, fileFolder_);
    if (!path) return;
    // The very page 印刷 draws, in the same face and size.
    PdfFilePrinter printer(*path);
    if (PrintResults(sheet_, printer, kTForm1FontFace) == PrintOutcome::Sent) return;
    QString text = QStringLiteral("PDFに保存できませんでした。");
    if (printer.FileFailure() != WriteFailure::kNone) {
        const std::string_view why = results::SaveFailureReason(printer.FileFailure());
        text += QStringLiteral("\n") + QString::fromUtf8(why.data(), qsizetype(why.size()));
    }
    ShowMessage(text, this);
}

}  // namespace torvenik
