#include "windows/main_window/tform1_files.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>

#include "platform/user_folders.h"

namespace torvenik {
namespace {

std::optional<QString> Run(QFileDialog& dialog, QString& last_name, QString& last_folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QString::fromUtf8(kTextFileFilter));
    QString folder = last_folder;
    if (folder.isEmpty()) {
        folder = QString::fromStdString(DocumentsFolder());
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    dialog.setDirectory(folder);
    if (!last_name.isEmpty()) dialog.selectFile(QFileInfo(last_name).fileName());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    last_name = chosen.first();
    last_folder = QFileInfo(last_name).absolutePath();
    return last_name;
}

}  // namespace

std::optional<QString> RunSaveDialog(QWidget* owner, QString& last_name, QString& last_folder) {
    QFileDialog dialog(owner, QString::fromUtf8(kSaveDialogTitle));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    return Run(dialog, last_name, last_folder);
}

std::optional<QString> RunOpenDialog(QWidget* owner, QString& last_name, QString& last_folder) {
    QFileDialog dialog(owner, QString::fromUtf8(kOpenDialogTitle));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    return Run(dialog, last_name, last_folder);
}

}  // namespace torvenik
