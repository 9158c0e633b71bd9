#pragma once
// TForm4, the dialog "平均速度と起動時に表示する地図の設定－Torvenik". Its left half holds the
// rest time and the four average speeds, its right half the start-up map. It opens in
// speeds mode (modeless and on top, from the main window's menu) or in rest mode (modal,
// when a row's transport becomes 休憩). Created hidden at start, after the other windows,
// it reads the stored map choice then. The rules of its sliders and boxes live in
// src/dialog; the window shows them and forwards the user's actions.
#include <QDialog>
#include <QString>
#include <array>
#include <string>

#include "windows/dialog/tform4_layout.h"
#include "windows/window_links.h"

class QMimeData;

namespace torvenik {

class RouteSheet;

inline constexpr const char* kTForm4Caption = "平均速度と起動時に表示する地図の設定－Torvenik";
inline constexpr const char* kOpenMapDialogTitle = "起動時に表示する地図ファイル";
// Hints in all windows stay up this long.
inline constexpr int kHintHidePauseMs = 3000;

// The controls are the dialog's own members (TForm4Controls), reached by their names.
class TForm4 : public QDialog, public TForm4Controls {
    Q_OBJECT

  public:
    // FormCreate up to the map: builds the controls (number boxes digits-only), the hint
    // and the two drop targets, and reads the stored map choice from the settings file in
    // data_folder (only when the file holds MapURL/Value). Stays hidden. `sheet` takes the
    // speeds and the rest row, `main` is the main window it restores on closing; null (a
    // dialog made alone): the built-in speeds show and OK changes no sheet.
    explicit TForm4(const std::string& data_folder, RouteSheet* sheet = nullptr,
                    MainWindowShow* main = nullptr, QWidget* parent = nullptr);
    // Opens the field's text through the desktop's opener; "地図の表示に失敗しました。" when
    // that fails (now, or when the opener reports it later). Nothing for an empty field.
    void OpenStartupMap();

    // RadioGroupMap's item index: 0..2, or -1 when no item is chosen.
    int MapIndex() const;
    // Sets the item index as a program does: limited to -1..2; a change runs
    // RadioGroupMapClick.
    void SetMapIndex(int index);
    // LEMapURL's text: the address or file opened at start.
    QString MapText() const;
    // The field from the choice (the hint stays as it was).
    void RadioGroupMapClick();
    // "参照": a file chosen in OpenDialog1 becomes the user's own map. The chooser opens in
    // the folder of the field's file, else in the pictures folder, else in the documents
    // folder.
    void BtnSanshoClick();
    // Typing or pasting into LEMapURL: the text becomes the user's own map (自分で設定),
    // checked when OK is pressed.
    void LEMapURLEdited(const QString& text);
    // A drag over LEMapURL: the URL it carries, empty when none.
    static QString DroppedUrl(const QMimeData* data);
    // What a drop of files on the dialog holds: the local files.
    static QStringList DroppedFiles(const QMimeData* data);

    // MenuSetSpeedClick's part: rest controls disabled, shown without waiting, brought to
    // the foreground and kept on top from then on.
    void OpenSpeedsMode();
    // ComboBoxShudanChange's part for 休憩: speed controls disabled, shown modally. OK
    // makes row RestLeg a rest stop; cancel puts its transport back.
    void OpenRestMode();
    // Rest mode is told by the enabled rest track bar.
    bool RestMode() const;
    // OK has succeeded in rest mode since the dialog was last shown.
    bool RestAccepted() const { return restAccepted_; }

    // Every way of closing (OK, Cancel, Esc, the close box) ends here: the close steps
    // (FormCloseQuery, which never refuses), then the dialog hides.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;  // FormShow
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;  // WMDropFiles

  private:
    void ConnectHandlers();
    void ReadMapSettings(const std::string& data_folder);
    void TakeOwnMap(const QString& text);

    void BtnOKClick();
    void BtnCancelClick();
    void TrackBar1Change(int position);
    void EditKyukeiHourChange();
    void EditKyukeiMinitChange();
    void EditKyukeiHourExit();
    void SpeedTrackBarChange(int kind, int position);
    void SpeedEditChange(int kind);
    void SpeedEditExit(int kind);
    void CloseSteps();

    RouteSheet* sheet_ = nullptr;
    MainWindowShow* main_ = nullptr;
    bool restAccepted_ = false;
    // The user typed or pasted into the map field since the dialog was last shown.
    bool mapTyped_ = false;
};

}  // namespace torvenik
