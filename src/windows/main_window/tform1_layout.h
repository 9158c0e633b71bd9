#pragma once
// The controls of the main window and where they stand: positions, sizes, captions, fonts,
// colours and object names. No behaviour lives here; TForm1 binds the controls to the
// route sheet model.
#include <QString>
#include <array>

#include "sheet/route_legs.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace torvenik {

// Client area of the window at design time (below the menu bar).
inline constexpr int kClientWidth = 518;
// The face of the main window's design font. The face pass at start shows the controls in
// the desktop's face, but the window's own face stays this one: printing takes it (fixed
// pitch, so the padded columns line up; IPAGothic by substitution).
inline constexpr const char* kTForm1FontFace = "ＭＳ ゴシック";
inline constexpr int kClientHeight = 495;

// The design-time controls of TForm1, each named with its object name.
struct TForm1Controls {
    QWidget* client = nullptr;

    // Scale row.
    QLineEdit* EditShukushaku_M = nullptr;
    QComboBox* ComboBoxShukushaku_M = nullptr;
    QLineEdit* EditShukuShaku_P = nullptr;

    // Measurement mode: a group with two exclusive items, 0 road and 1 straight distance.
    QGroupBox* RadioGroupSokuteiMode = nullptr;
    QButtonGroup* SokuteiModeItems = nullptr;

    // Departure time.
    QLineEdit* EditStartHour = nullptr;
    QLineEdit* EditStartMinit = nullptr;
    QPushButton* BtnArriveTimeChange = nullptr;

    // The seven legs (index = row = the cell's tag).
    std::array<QLabel*, kLegCount> RowNumbers{};
    std::array<QLineEdit*, kLegCount> PointEdits{};
    std::array<QComboBox*, kLegCount> TransportCombos{};
    std::array<QLineEdit*, kLegCount> LengthEdits{};
    std::array<QLabel*, kLegCount> UnitLabels{};
    std::array<QLineEdit*, kLegCount> DurationEdits{};
    std::array<QLineEdit*, kLegCount> ArrivalEdits{};

    // Buttons and totals.
    QPushButton* BtnInsart = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnAllClear = nullptr;
    QLineEdit* EditTotalLength = nullptr;
    QLabel* LblTotalLengthTani = nullptr;
    QLineEdit* EditTotalHour = nullptr;

    QLabel* Label7 = nullptr;

    // Main menu.
    QAction* MenuLoad = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuSavePdf = nullptr;  // the printed page into a PDF file
    QAction* MenuExit = nullptr;     // closes the main window (and the program)
    QAction* MenuCopy = nullptr;     // the sheet (or a straight result) to the clipboard
    QAction* MenuSetSpeed = nullptr;
    QAction* MenuGetLengthByClick = nullptr;
    QAction* MenuChangeCursor = nullptr;
    QAction* MenuMinimized = nullptr;
    QAction* MenuShowShukushaku = nullptr;
    QAction* MenuYard = nullptr;
    QAction* MenuLoupe = nullptr;
    QAction* MenuFreezeScreen = nullptr;
    QAction* MenuFollowRoad = nullptr;
    QAction* MenuHelp = nullptr;
    QAction* MenuVersion = nullptr;
};

// Builds the client area and the main menu of window and returns the controls.
TForm1Controls BuildTForm1Controls(QMainWindow& window);

// The help text that replaces the design-time text of Label7 at start-up.
QString Label7StartText();

}  // namespace torvenik
