/*
 * Picks the folder of the program's own files: beside the program when its files are there, else
 * the installed folder if present, else beside the program anyway.
 */
#include "platform/process/program_folder.h"

#include <filesystem>
#include <system_error>

namespace torvenik {

std::string ChooseProgramFolder(const std::string& programDir,
                                const std::string& installedFromProgram) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path beside(programDir);
    if (fs::exists(beside / "Data", ec) || fs::exists(beside / "ReadMe.txt", ec))
        return beside.string() + "/";
    if (!installedFromProgram.empty()) {
        const fs::path installed = (beside / installedFromProgram).lexically_normal();
        if (fs::is_directory(installed, ec)) {
            std::string folder = installed.string();
            // lexically_normal may leave a trailing separator or not; this makes sure there is
            // exactly one.
            if (folder.back() != '/') folder += '/';
            return folder;
        }
    }
    return beside.string() + "/";
}

}  // namespace torvenik
