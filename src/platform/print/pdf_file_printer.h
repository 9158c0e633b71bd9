#pragma once
// The Printer writing its one page into a PDF file with Qt's own PDF writer, for users
// without a printer. The text stays text (selectable and searchable): Qt embeds the
// font's glyphs with their characters. The page is made in memory and written only once
// it is complete, through the same safe replace as the results file
// (WriteFileAtomically): every write checked, a full disk or a refused link fails the
// save, and a failed or cancelled page leaves an existing file as it was.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/files/file_bytes.h"
#include "platform/print/printer.h"

class QBuffer;
class QPainter;
class QPdfWriter;

namespace torvenik {

class PdfFilePrinter : public Printer {
  public:
    explicit PdfFilePrinter(QString path);
    ~PdfFilePrinter() override;  // cancels a page still open

    bool BeginDoc(const std::string& title) override;
    int Resolution() const override;
    void SetFont(const std::string& face, int points) override;
    bool TextOut(int x, int y, const std::string& text) override;
    bool EndDoc() override;
    void Abort() override;
    std::string LastError() const override { return error_; }
    // Why the file could not be written, when EndDoc failed there (kNone otherwise).
    WriteFailure FileFailure() const { return fileFailure_; }

  private:
    void Close();

    QString path_;
    QByteArray page_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::string error_;
    WriteFailure fileFailure_ = WriteFailure::kNone;
};

}  // namespace torvenik
