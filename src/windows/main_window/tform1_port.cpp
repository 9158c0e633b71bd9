/*
 * Adapts TForm1 to the MainWindowPort interface the engine bridge calls: each call forwards to the
 * form, except the two visibility questions, which go to the MainWindowLinks object. The port
 * holds only references, so the form and the links must outlive it.
 */
#include "windows/main_window/tform1_port.h"

#include <QGroupBox>

#include "windows/main_window/tform1.h"

namespace torvenik {
namespace {

class TForm1Port : public MainWindowPort {
  public:
    TForm1Port(TForm1& form, MainWindowLinks& others) : form_(form), others_(others) {}
    QWidget* Window() override { return &form_; }
    void FocusLengthCell(int row) override { form_.FocusLengthCell(row); }
    void SetSokuteiModeEnabled(bool enabled) override {
        // Does nothing while the group pointer is still null, its value in a fresh TForm1Controls.
        if (QWidget* group = form_.Controls().RadioGroupSokuteiMode) group->setEnabled(enabled);
    }
    void Repaint() override { form_.RepaintFromSheet(); }
    std::string ProgramFolder() override { return form_.ProgramFolder(); }
    bool AboutBoxVisible() override { return others_.AboutBoxVisible(); }
    bool SpeedsDialogVisible() override { return others_.SpeedsDialogVisible(); }

  private:
    TForm1& form_;
    MainWindowLinks& others_;
};

}  // namespace

std::unique_ptr<MainWindowPort> MakeTForm1Port(TForm1& form1, MainWindowLinks& others) {
    return std::make_unique<TForm1Port>(form1, others);
}

}  // namespace torvenik
