#include "platform/files/user_folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/process/program_folder.h"

namespace torvenik {

std::string DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string DataFolderPath() {
    return DocumentsFolder() + "/Quenmoor/PelvaroData";
}

std::string ProgramFolderPath() {
    return ChooseProgramFolder(QCoreApplication::applicationDirPath().toStdString(),
                               TORVENIK_SHARE_FROM_BIN);
}

}  // namespace torvenik
