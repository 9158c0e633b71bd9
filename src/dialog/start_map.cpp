#include "dialog/start_map.h"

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

}  // namespace torvenik
