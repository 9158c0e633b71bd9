#include "dialog/start_map.h"

#include <sys/stat.h>

namespace torvenik {

std::optional<std::string_view> MapTextForChoice(int index) {
    switch (index) {
        case kMapGoogle:
            return kGoogleMapURL;
        case kMapYahoo:
            return kYahooMapURL;
        case kMapOwn:
            return std::string_view();
        default:
            return std::nullopt;
    }
}

std::string MapOpenFailedText(std::string_view target) {
    return std::string(kMapOpenFailedMessage) + "\n開こうとした地図：" + std::string(target) +
           "\n起動時に地図を開かないようにするには、「設定」→「平均速度と起動時に表示する地図の"
           "設定」で「自分で設定」を選び、「URLまたはファイル名」を空のままにしてください。";
}

std::optional<std::string> MapTextRefusal(std::string_view text, OpenTargetKind kind) {
    if (kind != OpenTargetKind::kMissingFile) return std::nullopt;
    return "「" + std::string(text) +
           "」は開けません。\nhttp:// か https:// で始まるアドレスか、このコンピューターにある"
           "ファイルの場所を入力するか、「参照」でファイルを選んでください。\n起動時に地図を開かな"
           "い"
           "ときは、空のままにしてください。";
}

namespace {

bool IsFolder(const std::string& path) {
    struct stat st = {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string BrowseStartFolder(std::string_view text, std::string_view home,
                              std::string_view working_folder, std::string_view pictures,
                              std::string_view documents) {
    if (const auto path = NamedFilePath(text, home, working_folder)) {
        if (IsFolder(*path)) return *path;
        const size_t slash = path->find_last_of('/');
        const std::string folder = slash == 0 ? std::string("/") : path->substr(0, slash);
        if (IsFolder(folder)) return folder;
    }
    if (IsFolder(std::string(pictures))) return std::string(pictures);
    return std::string(documents);
}

}  // namespace torvenik
