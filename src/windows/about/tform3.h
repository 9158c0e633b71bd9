#pragma once
// TForm3, the about box "Torvenikのバージョン情報". Created hidden at start; the main
// window's version item shows it without waiting, and closing it restores the main window.
#include <QDialog>

#include "windows/window_links.h"

class QLabel;

namespace torvenik {

inline constexpr const char* kTForm3Caption = "Torvenikのバージョン情報";
// AuthorPageURL: the project's home page, the link's caption. Set at configure time
// (TORVENIK_HOMEPAGE), so the about box, the desktop metadata and the package agree.
inline constexpr const char* kAuthorPageURL = TORVENIK_HOMEPAGE;
// The link could not be opened: no program to open web pages was found, or it failed.
inline constexpr const char* kAuthorPageFailedText =
    "作者サイトへの接続に失敗しました。ウェブページを開くプログラム（ブラウザー）が見つからないか、"
    "起動できませんでした。";

class TForm3 : public QDialog {
    Q_OBJECT

  public:
    // `main` is the main window the link minimises and closing restores; null: none.
    explicit TForm3(MainWindowShow* main = nullptr, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Torvenik"
    QLabel* Label2 = nullptr;  // "Ver " and the project version
    QLabel* Image2 = nullptr;  // the program's icon
    QLabel* Image1 = nullptr;  // the banner
    QLabel* LblURL = nullptr;  // the link to AuthorPageURL

    // The link against the right edge, sized to its text: run once after the windows'
    // font pass, which changes the link's width.
    void PlaceLblURL();

    // Hands the link to the desktop's opener and watches it: the main window is
    // minimised when that worked, else "作者サイトへの接続に失敗しました。" (also when the
    // opener fails only after it started: no browser).
    void LblURLClick();

    // FormClose, by any way of closing (the close box runs it too): the main window
    // comes back to its normal state.
    void done(int result) override;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;            // FormMouseMove: link green
    bool eventFilter(QObject* watched, QEvent* event) override;  // LblURL: hover, click

  private:
    MainWindowShow* main_ = nullptr;
};

}  // namespace torvenik
