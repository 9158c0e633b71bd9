// Saving and loading the results file on disk.
#include "platform/file_bytes.h"
#include "results/results_text.h"
#include "sheet/route_sheet.h"

namespace torvenik {

bool SaveResultsFile(RouteSheet& sheet, const std::string& path) {
    const auto text = BuildResultsText(sheet);
    if (!text || !WriteFileAtomically(path, text->bytes)) return false;
    sheet.SetSaved(true);
    return true;
}

bool LoadResultsFile(RouteSheet& sheet, const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        sheet.SetLoading(false);
        return false;
    }
    return LoadResultsText(sheet, *bytes);
}

}  // namespace torvenik
