#include "windows/main_window/tform1_files.h"

#include <QFileDialog>

namespace torvenik {
namespace {

std::optional<QString> Run(QFileDialog& dialog, QString& last_name) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QString::fromUtf8(kTextFileFilter));
    if (!last_name.isEmpty()) dialog.selectFile(last_name);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    last_name = chosen.first();
    return last_name;
}

}  // namespace

std::optional<QString> RunSaveDialog(QWidget* owner, QString& last_name) {
    QFileDialog dialog(owner, QString::fromUtf8(kSaveDialogTitle));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    return Run(dialog, last_name);
}

std::optional<QString> RunOpenDialog(QWidget* owner, QString& last_name) {
    QFileDialog dialog(owner, QString::fromUtf8(kOpenDialogTitle));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    return Run(dialog, last_name);
}

}  // namespace torvenik
