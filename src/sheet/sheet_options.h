#pragma once
// The options of the main window, kept by the route sheet and stored in the settings file.

namespace torvenik {

// The check marks of the option menu items. Defaults are the design states.
struct SheetOptions {
    bool get_length_by_click = false;  // MenuGetLengthByClick: click mode
    bool change_cursor = true;         // MenuChangeCursor: direction cursors
    bool minimized = false;            // MenuMinimized: measure while minimised, F2
    bool show_shukushaku = true;       // MenuShowShukushaku: show the scale
    bool yard = false;                 // MenuYard: lengths in yards
    bool loupe = true;                 // MenuLoupe: the loupe where points are placed
    friend bool operator==(const SheetOptions&, const SheetOptions&) = default;
};

// The design states, for the settings file's defaults.
inline constexpr SheetOptions kDefaultOptions{};

}  // namespace torvenik
