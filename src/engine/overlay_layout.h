#pragma once
// Layout rules of the overlay window TForm2: where it stands next to the cursor, how the
// readout, the pause snapshot, the scale-capture label and the straight result are laid
// out. Pure arithmetic on pixel sizes; the window applies the results.
#include <cstdint>
#include <optional>

#include "base/geometry.h"

namespace torvenik {

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Distance kept between the cursor and the readout window.
inline constexpr int32_t kReadoutGap = 30;

// Readout placement: 30 px right of and below the cursor, flipped to the left / above
// (again 30 px away) when the window would come within 30 px of the right / bottom edge.
// Left and top edges are not clamped.
Point PlaceNearCursor(Point cursor, PixelSize window, PixelSize screen);

// Placement of the label at a scale-capture start: flips only when the window would pass
// the screen edge, and then hugs the cursor (10 px above it at the bottom).
Point PlaceForCapture(Point cursor, PixelSize window, PixelSize screen);

// What UpdateReadout shows.
enum class ReadoutDisplay {
    Hidden,   // everything hidden, window not placed
    Running,  // the running length alone
    Paused,   // snapshot with the length in one corner and the scale label beside it
    Idle,     // the scale label alone
};

struct ReadoutInputs {
    Point cursor;
    bool mainWindowNormal = false;  // window state normal (neither minimised nor maximised)
    bool mainWindowMinimized = false;
    bool mainWindowVisible = false;
    WindowRect mainWindowRect;
    bool speedsDialogVisible = false;
    bool measuring = false;
    bool paused = false;
    // The X server sees the pointer over no window: under a Wayland session, over another
    // program's window, and `cursor` is only where it was seen last.
    bool pointerPlaceStale = false;
};

// Hidden while the cursor is over the shown main window (edges included) or the speeds
// dialog is open, and the idle scale while the pointer's place is stale (it would stand at
// a spot the pointer left long ago); otherwise by the measurement state.
ReadoutDisplay ChooseReadoutDisplay(const ReadoutInputs& in);

// Current sizes and positions of the overlay's controls, as the window reports them.
struct OverlayControls {
    PixelSize length;  // LblLength (sized to its text)
    PixelSize scale;   // LblShukushaku
    PixelSize image;   // Image1
    Point lengthAt;
    Point scaleAt;
};

struct ReadoutLayout {
    ReadoutDisplay display = ReadoutDisplay::Hidden;
    bool lengthVisible = false;
    std::optional<bool> scaleVisible;  // empty: leave the label's visibility as it is
    bool imageVisible = false;
    bool transparent = true;  // black see-through
    PixelSize window;         // meaningful unless display is Hidden
    Point windowAt;
    Point lengthAt;
    Point scaleAt;
    Point imageAt;
};

// Whether the idle display shows the scale label: not while the main window is minimised,
// unless the user asked to measure while it is (MenuMinimized).
inline constexpr bool ShowIdleScale(bool mainWindowMinimized, bool measureWhileMinimized) {
    return !mainWindowMinimized || measureWhileMinimized;
}

// The whole layout of UpdateReadout for the given display. snapshotCorner is the engine's
// SnapshotCorner: 0 and 1 (cursor near the bottom edge) put the length at the top left of
// the snapshot and the scale label at the bottom right; 2 and 3 the length at the bottom
// left and the scale label at the top right; another code leaves the labels where they are.
// showIdleScale is false while the main window is minimised without MenuMinimized.
ReadoutLayout LayOutReadout(ReadoutDisplay display, const OverlayControls& controls,
                            int32_t snapshotCorner, bool showIdleScale, Point cursor,
                            PixelSize screen);

// The red marks' sizes in device pixels. At scale 1 the design's: 10 px discs and circles,
// 1 px lines and frame, a 6 px dot on the snapshot. At a larger device pixel ratio they grow
// as the texts beside them do, in whole pixels so that they stay crisp.
struct MarkSizes {
    int32_t radius = 5;     // the straight points' discs and circles (and the window's margin)
    int32_t line = 1;       // the straight line, the traced road, the snapshot's frame
    int32_t dotRadius = 3;  // half the snapshot's dot where the pointer was
    friend bool operator==(const MarkSizes&, const MarkSizes&) = default;
};
MarkSizes MarkSizesAt(double deviceRatio);

// The pause snapshot: the screen rectangle copied into Image1 (centred on the cursor) and
// the red dot where the cursor was (ellipse bounds, right and bottom exclusive).
struct SnapshotGeometry {
    WindowRect source;  // screen rectangle; its size is Image1's size
    WindowRect dot;     // in image coordinates
};
SnapshotGeometry SnapshotAround(Point cursor, PixelSize lengthLabel, const MarkSizes& marks = {});

// The straight first point: a red disc centred on the point (10 px at scale 1), in a window
// of its size. The straight length so far shows beside the pointer, so nothing else is
// drawn here: one readout, not two.
struct FirstPointLayout {
    WindowRect window;
    WindowRect disc;  // window coordinates
};
FirstPointLayout LayOutFirstPoint(Point p, const MarkSizes& marks = {});

// The straight result over two screen points: a window covering both (at least large
// enough for the label and the hide button), shifted left / up to end at the screen edge,
// the label centred, the button 5 px above it, a circle on each point and the line
// joining them (all marks in window coordinates).
struct StraightResultLayout {
    WindowRect window;
    Point lengthAt;
    Point buttonAt;
    WindowRect circleA;
    WindowRect circleB;
    Point lineFrom;
    Point lineTo;
};
StraightResultLayout LayOutStraightResult(Point a, Point b, PixelSize lengthLabel, PixelSize button,
                                          PixelSize screen, const MarkSizes& marks = {});

}  // namespace torvenik
