#pragma once
// The options of the main window's 設定 menu, kept by the route sheet and stored in the
// settings file. An option is a field of SheetOptions (its default is the menu item's design
// state) and a row of kOptionItems; the settings file, the menu's check items and the
// engine's view of them all follow from these two.
#include <array>
#include <string_view>

namespace torvenik {

// The check marks of the option menu items. Defaults are the design states.
struct SheetOptions {
    bool get_length_by_click = false;  // a left click starts and ends a measurement
    bool change_cursor = true;         // direction cursors while measuring a road
    bool minimized = false;            // measure while the main window is minimised; F2
    bool show_shukushaku = true;       // show the scale label while not measuring
    bool yard = false;                 // lengths in yards
    bool loupe = true;                 // the loupe beside the pointer where points are placed
    friend bool operator==(const SheetOptions&, const SheetOptions&) = default;
};

// The design states, for the settings file's defaults.
inline constexpr SheetOptions kDefaultOptions{};

// One option: its field, its entry in Settei.ini ([section] key=0 or 1) and the object
// name of its check item in the 設定 menu.
struct OptionItem {
    bool SheetOptions::*field;
    std::string_view section;
    std::string_view key;
    std::string_view menu_item;
};

// Every option, in the order the settings file writes them (which is the order of the
// sections in a new file).
inline constexpr std::array<OptionItem, 6> kOptionItems = {{
    {&SheetOptions::minimized, "Minimized", "Sokutei", "MenuMinimized"},
    {&SheetOptions::show_shukushaku, "ShowShukushaku", "Value", "MenuShowShukushaku"},
    {&SheetOptions::yard, "Yard", "Value", "MenuYard"},
    {&SheetOptions::change_cursor, "ChangeCursor", "Value", "MenuChangeCursor"},
    {&SheetOptions::get_length_by_click, "GetLengthByClick", "Value", "MenuGetLengthByClick"},
    // Torvenik's own section, which readers of the sections above pass over.
    {&SheetOptions::loupe, "TorvenikLoupe", "Value", "MenuLoupe"},
}};

}  // namespace torvenik
