/*
 * Derives folder paths from Qt: the writable documents location, a fixed data subfolder under it,
 * and the executable's directory ending in a slash.
 */
#include "platform/user_folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace torvenik {

std::string DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string DataFolderPath() {
    return DocumentsFolder() + "/Quenmoor/PelvaroData";
}

std::string ProgramFolderPath() {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

}  // namespace torvenik
