#pragma once
// The Printer writing its one page into a PDF file with Qt's own PDF writer, for users
// without a printer. The text stays text (selectable and searchable): Qt embeds the
// font's glyphs with their characters. The file is replaced only once the page is
// complete; a failed or cancelled page leaves an existing file as it was.
#include <QString>
#include <memory>

#include "platform/print/printer.h"

class QPainter;
class QPdfWriter;
class QSaveFile;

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

  private:
    void Close();

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::string error_;
};

}  // namespace torvenik
