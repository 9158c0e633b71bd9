#pragma once
// The settings file Settei.ini in the data folder: the options (kOptionItems), the four
// average speeds and the start-up map. One table of keys serves every pass (read at start,
// read by the dialog, written at each close query).
#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "sheet/route_legs.h"
#include "sheet/sheet_options.h"

namespace torvenik {

// Everything the settings file holds. The defaults are the built-in state of a first
// start (the dialog's built-in map is choice 0 with its own address; it fills
// map_value itself).
struct Settings {
    SheetOptions options;                        // one entry each (kOptionItems)
    std::array<int, 4> speeds = kDefaultSpeeds;  // Speed/0..3, km/h, used as stored
    int map_index = 0;                           // MapURL/Index: RadioGroupMap item, -1..2
    std::string map_value;                       // MapURL/Value: LEMapURL text
    bool map_value_present = false;              // the file holds MapURL/Value (dialog read pass)
    // Write pass: the MapURL entries in the file are left as they are. The program ends
    // before the dialog that holds the map choice exists, and writing any other choice
    // would lose the stored map.
    bool keep_stored_map = false;
};

// Items of the dialog's start-up map choice (RadioGroupMap), as MapURL/Index stores them;
// kMapNone when no item is chosen.
inline constexpr int kMapNone = -1;
inline constexpr int kMapGoogle = 0;
inline constexpr int kMapYahoo = 1;
inline constexpr int kMapOwn = 2;
// An index as the radio group takes it: limited to kMapNone..kMapOwn.
int MapChoiceIndex(int index);

enum class SettingType { Flag, Integer, String };

// Which pass reads an entry: the start's or the dialog's.
enum class SettingReader { MainWindow, Dialog };

// One entry of the settings file. The table lists them in the order they are written
// (which is the order of the sections in a new file), and the start reads its entries
// in that order too.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    SettingType type = SettingType::Flag;
    int default_value = 0;  // flags 0/1 and integers; a string's default is empty
    SettingReader reader = SettingReader::MainWindow;
    // The field the entry is read into and written from; the one matching type is set.
    bool SheetOptions::*option = nullptr;
    int* (*integer)(Settings&) = nullptr;
    std::string* (*text)(Settings&) = nullptr;
};

// The table, in write order.
std::span<const SettingKey> SettingKeys();

inline constexpr std::string_view kSettingsFileName = "Settei.ini";

// A settings file is a few hundred bytes, and a long start-up map address stays far inside
// this. A larger file is none the program wrote: it is refused unread, so a file linked to
// /dev/zero or filled with blank lines can neither fill memory nor stall the start.
inline constexpr std::size_t kMaxSettingsFileBytes = 256 * 1024;

// data_folder + "/Settei.ini".
std::filesystem::path SettingsFilePath(const std::filesystem::path& data_folder);

// A settings file that is there but cannot be used: larger than kMaxSettingsFileBytes, no
// regular file (a FIFO, a device, a folder) or unreadable. Such a file is refused: the
// program starts with the built-in settings and never writes over it, so nothing the
// user keeps there is lost; the user learns why on standard error.

// The start's pass: when the file exists, the options and the four speeds are read,
// each with its default; without the file, or when it is
// refused (one line on standard error says why), they keep the values settings already
// holds. The map entries are not touched.
void ReadMainWindowSettings(const std::filesystem::path& data_folder, Settings& settings);

// The dialog's pass: only when the file holds MapURL/Value, map_index becomes the stored
// Index (default 2) limited to -1..2 as the radio group limits it, map_value the stored
// Value and map_value_present true. Otherwise nothing changes (a stored Index alone is
// ignored; a refused file holds nothing, told once by the main window's pass).
void ReadDialogSettings(const std::filesystem::path& data_folder, Settings& settings);

// The close query's pass: creates the folder with its parents when missing, then
// writes every entry in the write order (the map entries not when keep_stored_map) and
// saves the file in one atomic replace.
// Returns false when the folder or the file could not be written (an existing file is
// then unchanged), or when the file there is refused (left as it is; one line on
// standard error).
[[nodiscard]] bool WriteSettings(const std::filesystem::path& data_folder,
                                 const Settings& settings);

}  // namespace torvenik
