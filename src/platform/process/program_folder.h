#pragma once
#include <string>

namespace torvenik {

// The folder of the program's own files (Data/ with the direction cursors, ReadMe.txt),
// with a trailing "/". In the build tree and in an unpacked copy they sit beside the
// program file; an installed program lives in <prefix>/bin and finds them in
// <prefix>/share/torvenik, `installedFromProgram` being that folder relative to the
// program's folder ("../share/torvenik"). Beside the program wins when Data/ or
// ReadMe.txt is there; else the installed folder when it exists; else the program's folder.
std::string ChooseProgramFolder(const std::string& programDir,
                                const std::string& installedFromProgram);

}  // namespace torvenik
