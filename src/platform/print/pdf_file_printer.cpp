#include "platform/print/pdf_file_printer.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/print/page_painter.h"

namespace torvenik {

PdfFilePrinter::PdfFilePrinter(QString path) : path_(std::move(path)) {}

PdfFilePrinter::~PdfFilePrinter() {
    Abort();
}

bool PdfFilePrinter::BeginDoc(const std::string& title) {
    Close();
    error_.clear();
    fileFailure_ = WriteFailure::kNone;
    page_.clear();
    buffer_ = std::make_unique<QBuffer>(&page_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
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
    writer_.reset();  // nothing more goes into the page
    buffer_->close();
    const std::string path = QFile::encodeName(path_).toStdString();
    if (!WriteFileAtomically(path, std::string_view(page_.constData(), page_.size()),
                             &fileFailure_)) {
        error_ = path + " could not be written: " + DescribeWriteFailure(fileFailure_);
        Close();
        return false;
    }
    Close();
    return true;
}

void PdfFilePrinter::Abort() {
    if (painter_ && painter_->isActive()) painter_->end();
    Close();
}

void PdfFilePrinter::Close() {
    painter_.reset();
    writer_.reset();
    buffer_.reset();
    page_ = QByteArray();  // the page never written is dropped; an existing file stays
}

}  // namespace torvenik
