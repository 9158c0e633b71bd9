#pragma once
#include <string>

namespace torvenik {

// Paths in UTF-8, without a trailing "/" unless stated.

// The user's documents folder (the XDG documents folder).
std::string DocumentsFolder();

// DocumentsFolder() + "/Quenmoor/PelvaroData"; not created here (the settings writer
// creates it when it writes).
std::string DataFolderPath();

// The folder of the program's own files (Data/, ReadMe.txt), with a trailing "/": the
// running program file's folder, or the installed share folder (see ChooseProgramFolder).
// Needs a QCoreApplication.
std::string ProgramFolderPath();

}  // namespace torvenik
