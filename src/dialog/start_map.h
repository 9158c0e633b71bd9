#pragma once
// The map the program opens at start: the choice of RadioGroupMap and the text it puts
// into the field LEMapURL.
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_file.h"

namespace torvenik {

// The built-in start-up maps: the root pages of the Japanese Google and Yahoo! map sites.
inline constexpr std::string_view kGoogleMapURL = "https://maps.google.co.jp/";
inline constexpr std::string_view kYahooMapURL = "https://map.yahoo.co.jp/";

// The field's text after the choice changed to `index`: an address, empty for the user's
// own choice (browse or drop fills it), none (the field stays) for no choice.
std::optional<std::string_view> MapTextForChoice(int index);

// Failing to open the map at start, whatever the cause.
inline constexpr std::string_view kMapOpenFailedMessage = "地図の表示に失敗しました。";

// The start's message in full: the failure, what was to be opened, and where the map
// opened at start is chosen or turned off.
std::string MapOpenFailedText(std::string_view target);

}  // namespace torvenik
