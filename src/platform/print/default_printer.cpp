#include "platform/print/default_printer.h"

#include <cups/cups.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/print/page_painter.h"

namespace torvenik {

DefaultPrinter::DefaultPrinter() = default;

DefaultPrinter::~DefaultPrinter() {
    Abort();
}

bool DefaultPrinter::BeginDoc(const std::string& title) {
    Close();
    error_.clear();
    failure_ = PrintFailure::Other;
    // Asked afresh each time: the user may have set up or changed the default printer
    // since the last job. CUPS_SERVER, when set, names the CUPS server asked.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        error_ = "no default printer is set up in CUPS";
        failure_ = PrintFailure::NoPrinter;
        return false;
    }
    spool_ = std::make_unique<QTemporaryDir>();
    if (!spool_->isValid()) {
        error_ = "no temporary folder for the page: " + spool_->errorString().toStdString();
        Close();
        return false;
    }
    // Qt's print engine for this destination lays out the page (paper, printable area,
    // resolution), but it writes into our file instead of handing the job to CUPS itself:
    // Qt's own hand-over ignores CUPS's answer, and a job CUPS refuses must not be
    // reported as sent. No ".pdf" suffix, or Qt would switch to its plain PDF writer.
    destination_ = info.printerName();
    title_ = QString::fromStdString(title);
    pageFile_ = spool_->filePath(QStringLiteral("page"));
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setDocName(title_);
    printer_->setOutputFileName(pageFile_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        error_ = "the page for " + destination_.toStdString() + " could not be started";
        Close();
        return false;
    }
    return true;
}

int DefaultPrinter::Resolution() const {
    return printer_ ? printer_->resolution() : 0;
}

void DefaultPrinter::SetFont(const std::string& face, int points) {
    if (painter_) SetPageFont(*painter_, face, points);
}

bool DefaultPrinter::TextOut(int x, int y, const std::string& text) {
    if (!painter_ || !painter_->isActive()) {
        error_ = "no page is open";
        return false;
    }
    DrawPageLine(*painter_, x, y, text);
    return true;
}

bool DefaultPrinter::EndDoc() {
    if (!painter_ || !painter_->end()) {
        error_ = "the page could not be finished";
        Close();
        return false;
    }
    // A destination "name/instance" is the queue "name" with saved options.
    const QByteArray queue = destination_.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray file = pageFile_.toLocal8Bit();
    const QByteArray title = title_.toUtf8();
    const QByteArray media = printer_->pageLayout().pageSize().key().toUtf8();
    cups_option_t option{const_cast<char*>("media"), const_cast<char*>(media.constData())};
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), file.constData(),
                                   title.constData(), media.isEmpty() ? 0 : 1, &option);
    if (job == 0) {
        error_ = "CUPS refused the job for " + queue.toStdString() + ": " + cupsLastErrorString();
        failure_ = PrintFailure::Refused;
        Close();
        return false;
    }
    jobId_ = job;
    Close();
    return true;
}

void DefaultPrinter::Abort() {
    if (printer_ && painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
    Close();
}

void DefaultPrinter::Close() {
    painter_.reset();
    printer_.reset();
    spool_.reset();  // removes the page file
}

}  // namespace torvenik
