#pragma once
// The Printer on the user's default CUPS destination, drawn with Qt's printing support.
#include <QString>
#include <memory>

#include "platform/print/printer.h"

class QPainter;
class QPrinter;
class QTemporaryDir;

namespace torvenik {

class DefaultPrinter : public Printer {
  public:
    DefaultPrinter();
    ~DefaultPrinter() override;  // cancels a job still open

    bool BeginDoc(const std::string& title) override;
    int Resolution() const override;
    void SetFont(const std::string& face, int points) override;
    bool TextOut(int x, int y, const std::string& text) override;
    bool EndDoc() override;
    void Abort() override;
    std::string LastError() const override { return error_; }
    PrintFailure LastFailure() const override { return failure_; }

    // The job number CUPS gave the last job handed over (0 before).
    int LastJobId() const { return jobId_; }

  private:
    void Close();

    std::unique_ptr<QTemporaryDir> spool_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString destination_;
    QString title_;
    QString pageFile_;
    std::string error_;
    PrintFailure failure_ = PrintFailure::Other;
    int jobId_ = 0;
};

}  // namespace torvenik
