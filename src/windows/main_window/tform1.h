#pragma once
// TForm1, the main window "設定－Torvenik": the scale row, the measurement mode, the route
// sheet and the option menu. The window shows the RouteSheet model it is given and forwards
// the user's actions to it; after each operation it repaints from the model (SheetChanged).
// Rules of the sheet live in RouteSheet, not here; the program owns the sheet and its
// settings.
#include <QMainWindow>
#include <QString>
#include <array>
#include <string>

#include "sheet/route_sheet.h"
#include "sheet/sheet_host.h"
#include "windows/main_window/help_window_search.h"
#include "windows/main_window/tform1_layout.h"
#include "windows/window_links.h"

namespace torvenik {

class TForm1 : public QMainWindow, public SheetView {
    Q_OBJECT

  public:
    // Runs FormCreate: folders, controls, the sheet's values shown, and shows the window; it
    // is the sheet's view until it is deleted. The sheet outlives the window. The other
    // windows are reached through links; null (a main window made alone): those calls do
    // nothing.
    explicit TForm1(RouteSheet& sheet, MainWindowLinks* links = nullptr, QWidget* parent = nullptr);
    // FormDestroy: puts the system's own arrow pointer back when the direction-cursor
    // option is on.
    ~TForm1() override;

    RouteSheet& Sheet() { return sheet_; }
    const RouteSheet& Sheet() const { return sheet_; }
    const TForm1Controls& Controls() const { return c_; }
    // The program file's folder with a trailing "/" (cursor files, ReadMe.txt).
    const std::string& ProgramFolder() const { return programFolder_; }
    // The engine's watch over the help item's viewer; main() sets it after building the
    // engine and clears it before ending it.
    void SetHelpViewerWatch(HelpViewerWatch* watch) { helpWatch_ = watch; }

    // Shows every value of the model in the controls.
    void RepaintFromSheet();

    // ---- Handlers (public so the engine and tests can run them as the events do) ----
    void RadioGroupSokuteiModeClick();
    void MenuSetSpeedClick();
    // 使い方: the help text ReadMe.txt in the desktop's text editor, the main window
    // minimised until the editor's window is gone (the engine's help-viewer watch).
    void MenuHelpClick();
    void MenuVersionClick();
    // 画面を固定して測定: asks for the frozen-screen mode (FreezeScreenRequested).
    void MenuFreezeScreenClick();
    // 道をたどって測定: the frozen-screen mode with roads followed (FollowRoadRequested).
    void MenuFollowRoadClick();
    // Save: file dialog, then OutputResults(0). True when the file was written; false when
    // the dialog was cancelled or the write failed (the failure is shown).
    bool MenuSaveClick();
    void MenuLoadClick();
    // Print: the results lines on one page of the default printer, no dialog; then the
    // message that the job was sent, or that it could not be printed.
    void MenuPrintClick();
    // PDFに保存: the page 印刷 prints, into a PDF file chosen in a save dialog; a message
    // when it could not be written.
    void MenuSavePdfClick();
    // コピー (Ctrl+C unless a text box has a selection): the sheet as tab-separated text,
    // or a shown straight result as its one line, to the clipboard.
    void MenuCopyClick();
    // ---- SheetView (the route sheet's view of the window) ---------------------------
    void FocusLengthCell(int row) override;
    void FocusPixelBox() override;
    void MinimiseMainWindow() override;
    bool MainWindowMinimised() const override;
    bool MainWindowNormal() const override;
    void OpenRestDialog() override;
    // A balloon under the distance box for the scale, a notice that does not wait for a
    // measurement (the engine goes on); one line on standard error for either.
    void LengthRefused(RefusedLength what, std::string_view message) override;
    // A balloon under the box of the scale row that still reads 0 (the distance, else the
    // pixels), while the window is on the screen.
    void ScaleWanted(std::string_view message) override;
    void SheetChanged() override;

  signals:
    // The user asked to measure on a still picture of the screen.
    void FreezeScreenRequested();
    // The user asked to measure roads by following them on a still picture of the screen.
    void FollowRoadRequested();

  protected:
    void showEvent(QShowEvent* event) override;      // FormShow
    void changeEvent(QEvent* event) override;        // FormActivate, FormResize (state)
    void resizeEvent(QResizeEvent* event) override;  // FormResize (size)
    void closeEvent(QCloseEvent* event) override;    // FormCloseQuery, FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormResize();
    void ConnectHandlers();
    // The close question's answer after a Yes: the window may close only when the save
    // really wrote the file.
    bool FormCloseQuery();
    void FormClose();
    // Runs a handler body under IgnoreException. The repaint follows from the sheet's own
    // change notice (SheetChanged), once the outermost operation is done.
    template <class Body>
    void Handle(Body&& body);
    bool HandleEditEvent(QObject* watched, QEvent* event);

    RouteSheet& sheet_;
    TForm1Controls c_;
    std::string programFolder_;
    // The name last chosen in each file dialog (the two do not share names).
    QString saveFileName_;
    QString openFileName_;
    QString pdfFileName_;
    QString fileFolder_;  // folder of the last file chosen in either dialog
    // A press in a point name cell (or the distance box) asked for the whole text to be
    // selected once the press has been handled.
    QObject* selectAllPending_ = nullptr;
    // The option menu's check items, in the order of kOptionItems.
    std::array<QAction*, kOptionItems.size()> optionItems_{};
    bool repainting_ = false;
    HelpWindowSearch helpSearch_;
    // Lets Ctrl+C reach コピー from a text box that has nothing selected to copy.
    class CopyKeyFilter : public QObject {
      protected:
        bool eventFilter(QObject* watched, QEvent* event) override;
    };
    CopyKeyFilter copyKey_;
    MainWindowLinks* links_ = nullptr;
    HelpViewerWatch* helpWatch_ = nullptr;
};

// Window caption of the main window.
inline constexpr const char* kTForm1Caption = "設定－Torvenik";

}  // namespace torvenik
