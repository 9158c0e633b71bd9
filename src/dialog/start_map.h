#pragma once
// The map the program opens at start: the choice of RadioGroupMap and the text it puts
// into the field LEMapURL.
#include <optional>
#include <string>
#include <string_view>

#include "dialog/open_target.h"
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

// Why OK refuses a text the user typed or pasted into the field: it names neither an
// http(s) address nor an existing file (what `kind`, the opener's rule, found), so nothing
// could open at start. None for a text the opener takes, or an empty one (nothing opens).
std::optional<std::string> MapTextRefusal(std::string_view text, OpenTargetKind kind);

// The folder "参照" opens in: the folder of the file the field names (or the folder it
// names itself) when that folder exists, else the user's pictures folder when it exists,
// else the documents folder. Paths as the opener's rule reads the field (NamedFilePath).
std::string BrowseStartFolder(std::string_view text, std::string_view home,
                              std::string_view working_folder, std::string_view pictures,
                              std::string_view documents);

}  // namespace torvenik
