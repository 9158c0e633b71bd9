#pragma once
// The main window's two file dialogs (SaveDialog1, OpenDialog1). Both are Qt's own dialogs,
// not the desktop's, so that they look and behave the same everywhere and can be driven
// by keyboard input alone (type a path, press Return).
#include <QString>
#include <optional>

class QWidget;

namespace torvenik {

inline constexpr const char* kSaveDialogTitle = "名前を付けて保存 - Torvenik";
inline constexpr const char* kOpenDialogTitle = "読み込み - Torvenik";
inline constexpr const char* kTextFileFilter = "テキストファイル(*.txt)";
inline constexpr const char* kPdfDialogTitle = "PDFに保存 - Torvenik";
inline constexpr const char* kPdfFileFilter = "PDFファイル(*.pdf)";

// Both dialogs open in the folder of the last file chosen in either of them (last_folder,
// updated on every choice); the first time in the user's documents folder (the home
// folder when there is none), not in the folder the program happened to be started from. Each keeps
// its own last name.

// SaveDialog1: text-file filter, default suffix "txt", asks before replacing a file.
// last_name is shown first and becomes the chosen name. nullopt when cancelled.
std::optional<QString> RunSaveDialog(QWidget* owner, QString& last_name, QString& last_folder);

// OpenDialog1: text-file filter; the typed name need not exist (the load then fails).
// last_name is shown first and becomes the chosen name. nullopt when cancelled.
std::optional<QString> RunOpenDialog(QWidget* owner, QString& last_name, QString& last_folder);

// The PDF's save dialog: PDF filter, default suffix "pdf", asks before replacing a file;
// the same folder rule, its own last name. nullopt when cancelled.
std::optional<QString> RunPdfSaveDialog(QWidget* owner, QString& last_name, QString& last_folder);

}  // namespace torvenik
