#pragma once
// TForm3, the about box "Torvenikのバージョン情報". Created hidden at start; the main
// window's version item shows it without waiting, and closing it restores the main window.
#include <QDialog>

class QLabel;

namespace torvenik {

inline constexpr const char* kTForm3Caption = "Torvenikのバージョン情報";

class TForm3 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    // FormClose, by any way of closing (the close box runs it too): the main window
    // comes back to its normal state.
    void done(int result) override;
};

}  // namespace torvenik
