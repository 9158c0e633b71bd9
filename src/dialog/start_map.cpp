/*
 * Turns the RadioGroupMap index into the field's text and builds the start-up failure message
 * around what was to be opened.
 */
#include "dialog/start_map.h"

namespace torvenik {

std::optional<std::string_view> MapTextForChoice(int index) {
    switch (index) {
        case kMapGoogle:
            return kGoogleMapURL;
        case kMapYahoo:
            return kYahooMapURL;
        case kMapOwn:
            // An empty view, unlike none, clears the field.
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

}  // namespace torvenik
