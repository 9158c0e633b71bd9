#pragma once
// How large the direction pointers are drawn: as large as the desktop's own pointer, read
// from what the desktop says about it (plain rules; no Qt, no X11).
#include <optional>
#include <span>
#include <string_view>

namespace torvenik {

// The side of the direction pointers at a toolkit scale of 1 when the desktop names no
// size. Desktops default their arrow to 24, but our pictures are whole figures (a car, a
// walker, a bicycle) that need 32 pixels to be told apart; 32 is what every theme offers.
inline constexpr int kPlainPointerSide = 32;

// A wanted side above this is no pointer size a desktop means; it is held to this.
inline constexpr int kLargestPointerSide = 256;

// What the desktop says about its pointer size, each as it came.
struct PointerSizeSources {
    std::optional<std::string_view> resource;     // Xcursor.size of the X resources
    std::optional<std::string_view> environment;  // XCURSOR_SIZE
    double toolkitScale = 1.0;                    // device pixels per logical pixel
};

// The side in device pixels the direction pointers should have: the X resources'
// Xcursor.size (what the desktop's settings write now), else XCURSOR_SIZE (what the
// session started with), else kPlainPointerSide times the toolkit scale, rounded. A text
// counts when it starts with a positive whole number ("48", " 48px"); anything else
// ("", "0", "-8", "big") passes to the next source. At most kLargestPointerSide.
int WantedPointerSide(const PointerSizeSources& sources);

// Of the sides of the pictures a cursor file holds, the one to show for `wanted`: the
// nearest, a tie going to the smaller (as the cursor library picks among a theme's sizes).
// A picture is shown at the side it was drawn, never stretched. -1 when there is none.
int NearestPictureSide(std::span<const int> sides, int wanted);

}  // namespace torvenik
