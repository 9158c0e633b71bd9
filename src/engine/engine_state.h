#pragma once
#include <cstdint>

#include "base/extended.h"
#include "base/geometry.h"

namespace torvenik {

// The measuring engine's own state. Everything starts at zero / false; MeasureEngine::Start
// sets LastTick, LastSample and ClickAnchor. The overlay reads it to lay out its displays.
struct EngineState {
    uint32_t LastTick = 0;         // clock at the start of the last tick
    Point ScalePointA;             // where the current scale capture began
    Point ScalePointB;             // where the last scale capture ended
    int32_t SnapshotCorner = 0;    // SnapshotCornerCode at the last pause
    bool Measuring = false;        // a road measurement runs (paused or not)
    bool Paused = false;           // the running road measurement is paused
    bool CapturingScale = false;   // a scale capture has its first point
    bool StraightPending = false;  // a straight measurement has its first point
    bool ScaleBarKeyHeld = false;  // F3 seen down and not yet seen up again
    Extended SegmentPixels = 0;    // pixels traced since the start or the last resume
    Extended CommittedMetres = 0;  // metres of the stretches closed by a pause
    Point LastSample;              // cursor at the previous accepted sample
    Point DirectionRef;            // reference point of the direction cursor
    int32_t CursorDirection = 0;   // 0 UpRight, 1 DownRight, 2 DownLeft, 3 UpLeft
    Point StraightStart;
    Point StraightEnd;
    Point ClickAnchor;            // cursor at the last start, resume, end or capture
    uint32_t HideClickTime = 0;   // clock of the last press on BtnHide
    bool FollowRoads = false;     // road measurements follow the road on the frozen picture
    bool FollowStraight = false;  // the followed leg to the pointer found no road: straight
};

// The pointer is about to place a point of a followed road (its start, a waypoint or its
// end): what is under it decides where the road is taken from, so a magnifier may show it.
inline bool PlacingRoadPoint(const EngineState& s) {
    return s.FollowRoads && !s.Paused;
}

// The length of the running road measurement in metres: the stretches closed by pauses
// plus the pixels traced since, at the current scale.
inline Extended RunningMetres(const EngineState& s, Extended scaleFactor) {
    return s.SegmentPixels * scaleFactor + s.CommittedMetres;
}

// While a road runs unpaused, or a scale capture or a straight distance waits for its end,
// the keys that steer the measurement and the pointer are Torvenik's: a Space, an Esc or an
// end click meant for it must not also reach the map's program (a viewer closes its picture
// on Space, a web map follows a link under the click). Paused or idle, the map is the
// user's.
inline bool HoldsKeysAndPointer(const EngineState& s) {
    return (s.Measuring && !s.Paused) || s.CapturingScale || s.StraightPending;
}

// The straight distance between the two points taken, in pixels.
inline Extended StraightPixels(const EngineState& s) {
    return PixelDistance(s.StraightStart, s.StraightEnd);
}

// Codes of SnapshotCorner (which screen edges were near the cursor at the last pause).
enum SnapshotCornerCode : int32_t {
    kNearRightAndBottom = 0,
    kNearBottom = 1,
    kNearNeither = 2,
    kNearRight = 3,
};
// The pause layout puts the length at the top of the snapshot when the cursor was near the
// bottom edge, at the bottom when it was not; any other code moves nothing.
inline constexpr bool SnapshotNearBottom(int32_t corner) {
    return corner == kNearRightAndBottom || corner == kNearBottom;
}
inline constexpr bool SnapshotAwayFromBottom(int32_t corner) {
    return corner == kNearNeither || corner == kNearRight;
}

}  // namespace torvenik
