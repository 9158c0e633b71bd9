#pragma once
// The loupe: while a point is about to be placed, a small window beside the pointer shows
// the screen's pixels around the hot spot magnified, a cross-hair on the exact pixel the
// point will take, and the pointer's offset from the last point placed. The rules here say
// when it shows, what it reads and where it stands; the window draws.
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "engine/engine_state.h"
#include "engine/overlay_layout.h"

namespace torvenik {

// The square of device pixels read around the hot spot (odd: the hot spot is its middle)
// and how many device pixels each is drawn as.
inline constexpr int32_t kLoupeSpan = 21;
inline constexpr int32_t kLoupeZoom = 8;
// Device pixels between the hot spot and the loupe's nearest edge, in x and in y: the
// loupe stands diagonally off the pointer, clear of the line a scale bar runs along and
// of the readout 30 pixels right of and below the pointer.
inline constexpr int32_t kLoupeGap = 24;

// The area the loupe reads around the hot spot, in device pixels of the X screen.
inline WindowRect LoupeArea(Point hotSpot) {
    return {hotSpot.x - kLoupeSpan / 2, hotSpot.y - kLoupeSpan / 2, kLoupeSpan, kLoupeSpan};
}

// A point about to be placed, and the last point placed before it (none for a first one).
struct LoupeAim {
    std::optional<Point> lastPoint;
    friend bool operator==(const LoupeAim&, const LoupeAim&) = default;
};

// What the engine knows of the moment.
struct LoupeMoment {
    int currentLeg = 0;       // CurrentLeg
    int measureMode = 0;      // MeasureMode
    bool scaleValid = false;  // ScaleFactor > 0
    // A followed road's last fixed point (its start or its last waypoint); none before
    // the start.
    std::optional<Point> lastRoadPoint;
    // The frozen picture is being taken: the loupe would be in it, over the map the
    // picture is for (and the road a followed road is found on).
    bool pictureBeingTaken = false;
};

// The points the user places with a key or a click: a scale capture's two (the pixel box
// selected), in straight distance the two ends (a row selected, a valid scale), and where
// roads are followed on the frozen picture the start, the waypoints and the end. A road
// traced by hand is traced, not placed: no loupe while one runs or is paused.
std::optional<LoupeAim> PointAboutToBePlaced(const EngineState& state, const LoupeMoment& now);

// Where the loupe of `size` stands for the hot spot on `monitor` (device pixels): above
// and right of the hot spot, kLoupeGap away in x and y; on the other side of the hot spot
// in x or y where that side has no room; never over the hot spot's gap square, and inside
// the monitor whenever the monitor is larger than the loupe and its gap.
Point PlaceLoupe(Point hotSpot, PixelSize size, const WindowRect& monitor);

// How far (device pixels, in x and in y) beyond its gap the loupe may fall behind the
// pointer before it moves again: a window moved on every motion costs the X server a
// repaint of what it uncovers, each time.
inline constexpr int32_t kLoupeDrift = 48;

// Where the loupe stands for the hot spot when it stands at `shown` now (empty: hidden):
// where it is while it is on the monitor, still clear of the hot spot by the gap in x and
// in y, and no more than kLoupeDrift farther; else where PlaceLoupe puts it.
Point FollowLoupe(Point hotSpot, PixelSize size, const WindowRect& monitor,
                  const std::optional<WindowRect>& shown);

}  // namespace torvenik
