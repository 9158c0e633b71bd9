#pragma once
// TForm4, the dialog "平均速度と起動時に表示する地図の設定－Torvenik". It opens in speeds mode
// (modeless, from the main window's menu) or in rest mode (modal, when a row's transport
// becomes 休憩) and holds the start-up map choice that the settings file stores.
// Created hidden at start, after TForm1, and reads the stored map choice then.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace torvenik {

// The built-in start-up maps: the root pages of the Japanese Google and Yahoo! map sites.
inline constexpr const char* kGoogleMapURL = "https://maps.google.co.jp/";
inline constexpr const char* kYahooMapURL = "https://map.yahoo.co.jp/";

// Choices of RadioGroupMap.
inline constexpr int kMapGoogle = 0;
inline constexpr int kMapYahoo = 1;
inline constexpr int kMapOwn = 2;

inline constexpr const char* kTForm4Caption = "平均速度と起動時に表示する地図の設定－Torvenik";

class TForm4 : public QDialog {
    Q_OBJECT

  public:
    // FormCreate: builds the controls and reads the stored map choice from the settings
    // file in data_folder (only when the file holds MapURL/Value). Stays hidden.
    explicit TForm4(const std::string& data_folder, QWidget* parent = nullptr);

    // RadioGroupMap's item index: 0..2, or -1 when no item is chosen.
    int MapIndex() const;
    // Sets the item index as a program does: an index outside -1..2 is limited to that
    // range, and a change of the index runs RadioGroupMapClick.
    void SetMapIndex(int index);
    // LEMapURL's text: the address or file opened at start.
    QString MapText() const;

    // Sets the field from the choice: 0 GoogleMapURL, 1 YahooMapURL, 2 empty, other
    // indices leave it. The hint is not touched.
    void RadioGroupMapClick();

    // MenuSetSpeedClick's part: rest controls disabled, shown without waiting, brought to
    // the foreground and kept on top.
    void OpenSpeedsMode();
    // ComboBoxShudanChange's part for 休憩: speed controls disabled, shown modally. OK
    // makes row RestLeg a rest stop; cancel puts its transport back.
    void OpenRestMode();
    bool RestMode() const;

    QGroupBox* RadioGroupMap = nullptr;
    QButtonGroup* MapItems = nullptr;
    QLineEdit* LEMapURL = nullptr;
    QLabel* LEMapURLLabel = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLineEdit* EditKyukeiHour = nullptr;
    QLineEdit* EditKyukeiMinit = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Every way of closing (OK, Cancel, Esc, the close box) ends here: the close steps
    // (FormCloseQuery, which never refuses), then the dialog hides.
    void done(int result) override;

  private:
    void BuildControls();
    void ReadMapSettings(const std::string& data_folder);
    void BtnOKClick();
    void BtnCancelClick();
    void TrackBar1Change(int position);
    void CloseSteps();

    bool rest_accepted_ = false;
};

}  // namespace torvenik
