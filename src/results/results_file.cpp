// Saving and loading the results file on disk.
#include "platform/files/file_bytes.h"
#include "results/load_failure.h"
#include "results/results_text.h"
#include "sheet/route_sheet.h"

namespace torvenik {

// Saved becomes true only after the text builds and the atomic write succeeds; either failure
// returns false and leaves Saved alone.
bool SaveResultsFile(RouteSheet& sheet, const std::string& path) {
    const auto text = BuildResultsText(sheet);
    if (!text || !WriteFileAtomically(path, text->bytes)) return false;
    sheet.SetSaved(true);
    return true;
}

LoadResult LoadResultsFile(RouteSheet& sheet, const std::string& path) {
    const BoundedRead read = ReadFileBytesAtMost(path, results::kMaxFileBytes);
    if (read.status != ReadStatus::kRead) {
        // Cleared on this path too, so Loading is false after every outcome.
        sheet.SetLoading(false);
        // Any status other than too large, such as a missing file, is reported as cannot open.
        return {false, std::string(read.status == ReadStatus::kTooLarge ? results::kTooLarge
                                                                        : results::kCannotOpen)};
    }
    return LoadResultsText(sheet, read.bytes);
}

}  // namespace torvenik
