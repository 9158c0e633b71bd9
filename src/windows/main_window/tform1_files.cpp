#include "windows/main_window/tform1_files.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>

#include "platform/files/user_folders.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

struct DialogKind {
    const char* title;
    const char* object_name;
    QFileDialog::AcceptMode mode;
    const char* default_suffix;  // empty: none
    const char* filter;
};

std::optional<QString> Ask(QFileDialog& dialog, const char* filter, QString& last_name,
                           QString& last_folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    FitFileDialogColumns(dialog);
    dialog.setNameFilter(QString::fromUtf8(filter));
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

std::optional<QString> Run(QWidget* owner, const DialogKind& kind, QString& last_name,
                           QString& last_folder) {
    std::optional<QString> chosen;
    {
        QFileDialog dialog(owner, QString::fromUtf8(kind.title));
        dialog.setObjectName(QString::fromLatin1(kind.object_name));
        dialog.setAcceptMode(kind.mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (*kind.default_suffix) dialog.setDefaultSuffix(QString::fromLatin1(kind.default_suffix));
        chosen = Ask(dialog, kind.filter, last_name, last_folder);
    }
    // Every new file dialog makes new icons, and Qt's pixmap cache keys each painted icon to
    // its icon object: once the dialog is gone its entries are never found again, yet they
    // stay until the cache is full (10 MB), so a user who saves every few minutes saw the
    // program grow for hours. The cache is refilled on demand by whatever paints next.
    QPixmapCache::clear();
    return chosen;
}

}  // namespace

std::optional<QString> RunSaveDialog(QWidget* owner, QString& last_name, QString& last_folder) {
    return Run(owner, {kSaveDialogTitle, "SaveDialog1", QFileDialog::AcceptSave, "txt", kTextFileFilter},
               last_name,
               last_folder);
}

std::optional<QString> RunOpenDialog(QWidget* owner, QString& last_name, QString& last_folder) {
    return Run(owner, {kOpenDialogTitle, "OpenDialog1", QFileDialog::AcceptOpen, "", kTextFileFilter},
               last_name,
               last_folder);
}

std::optional<QString> RunPdfSaveDialog(QWidget* owner, QString& last_name, QString& last_folder) {
    return Run(owner,
               {kPdfDialogTitle, "PdfSaveDialog", QFileDialog::AcceptSave, "pdf", kPdfFileFilter},
               last_name, last_folder);
}

}  // namespace torvenik
