#include "platform/print/pdf_file_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/print/page_painter.h"

namespace torvenik {

PdfFilePrinter::PdfFilePrinter(QString path) : path_(std::move(path)) {}

PdfFilePrinter::~PdfFilePrinter() {
    Abort();
}

bool PdfFilePrinter::BeginDoc(const std::string& title) {
    Close();
    error_.clear();
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
        error_ =
            path_.toStdString() + " could not be opened: " + file_->errorString().toStdString();
        Close();
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setTitle(QString::fromStdString(title));
    writer_->setCreator(QStringLiteral("Torvenik"));
    // A4 (the paper of Japan) with no margins of its own: the lines stand as far from the
    // paper's corner as the printed page puts them from the printable area's corner.
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        error_ = "the PDF page could not be started";
        Close();
        return false;
    }
    return true;
}

int PdfFilePrinter::Resolution() const {
    return writer_ ? writer_->resolution() : 0;
}

void PdfFilePrinter::SetFont(const std::string& face, int points) {
    if (painter_) SetPageFont(*painter_, face, points);
}

bool PdfFilePrinter::TextOut(int x, int y, const std::string& text) {
    if (!painter_ || !painter_->isActive()) {
        error_ = "no page is open";
        return false;
    }
    DrawPageLine(*painter_, x, y, text);
    return true;
}

bool PdfFilePrinter::EndDoc() {
    if (!painter_ || !painter_->end()) {
        error_ = "the PDF page could not be finished";
        Close();
        return false;
    }
    writer_.reset();  // nothing more goes into the file
    if (!file_->commit()) {
        error_ =
            path_.toStdString() + " could not be written: " + file_->errorString().toStdString();
        Close();
        return false;
    }
    Close();
    return true;
}

void PdfFilePrinter::Abort() {
    if (painter_ && painter_->isActive()) painter_->end();
    if (file_) file_->cancelWriting();
    Close();
}

void PdfFilePrinter::Close() {
    painter_.reset();
    writer_.reset();
    file_.reset();  // an uncommitted file is discarded; an existing one stays
}

}  // namespace torvenik
