#pragma once
// The controls of the speeds dialog and where they stand: the dialog's font, colours and
// size, positions, captions and object names, and the tab order. No behaviour lives here;
// TForm4 binds the controls to the rules in src/dialog and takes the drops.
#include <array>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace torvenik {

inline constexpr const char* kBrowseHint = "ここをクリックすればファイルを指定できます。";

// The design-time controls of TForm4, each named with its object name.
struct TForm4Controls {
    QSlider* TrackBar1 = nullptr;
    QLineEdit* EditKyukeiHour = nullptr;
    QLineEdit* EditKyukeiMinit = nullptr;
    // By TransportKind 0..3: TrackBarRoadSpeed, TrackBarHighwaySpeed, TrackBarWalkSpeed,
    // TrackBarBycSpeed and LabeledEditRoadSpeed .. LabeledEditBycSpeed. Each bar and box
    // carries its kind as the property "tag".
    std::array<QSlider*, 4> SpeedTrackBars{};
    std::array<QLineEdit*, 4> SpeedEdits{};
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QGroupBox* RadioGroupMap = nullptr;
    QButtonGroup* MapItems = nullptr;
    QLineEdit* LEMapURL = nullptr;
    QLabel* LEMapURLLabel = nullptr;
    QPushButton* BtnSansho = nullptr;
};

// Gives dialog its design font, colours and size, builds its controls in their design
// states (the built-in speeds, Google Maps chosen) and returns them.
TForm4Controls BuildTForm4Controls(QDialog& dialog);

}  // namespace torvenik
