#pragma once
// The program's message boxes. Plain messages carry the application title "Torvenik" as
// caption, one OK button and no icon; the questions and the single-instance notice pass
// "Torvenik" explicitly and carry their icon. Each runs modally and returns when closed,
// except the notice, which leaves the program running.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace torvenik {

inline constexpr const char* kApplicationTitle = "Torvenik";

// ShowMessage: text, OK, no icon.
void ShowMessage(const QString& text, QWidget* parent = nullptr);

// ShowMessage for a message of the program's start, when no window of ours is active: kept
// above the main window, which stays on top of other windows, and brought to the front.
void ShowMessageOnTop(const QString& text);

// "測定結果を保存しますか？" with the question icon; buttons Yes/No or Yes/No/Cancel.
QMessageBox::StandardButton AskToSaveResults(QWidget* parent, bool with_cancel);

// "7行目のデータが消えます。よろしいですか？" with the question icon, Yes/No: true for Yes.
bool AskToDropLastRow(QWidget* parent);

// "測定結果が消えます。よろしいですか？" with the question icon, Yes/No: true for Yes.
bool AskToClearAll(QWidget* parent);

// The desktop refuses pictures of the screen at once because it remembers an earlier "no":
// question icon, Yes/No; true for Yes (make the desktop forget it).
bool AskToForgetRefusal(QWidget* parent);

// The notice of a second copy: information icon, OK.
void ShowAlreadyRunning();

// A notice that does not wait: information icon, OK, over parent; the program goes on
// while it shows, and it is deleted when closed.
QMessageBox* ShowNotice(const QString& text, QWidget* parent);

}  // namespace torvenik
