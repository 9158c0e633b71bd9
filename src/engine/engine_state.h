#pragma once
#include <cstdint>

#include "base/geometry.h"
#include "base/extended.h"

namespace torvenik {

// The measuring engine's own state. Everything starts at zero / false; MeasureEngine::Start
// sets LastTick, LastSample and ClickAnchor. The overlay reads it to lay out its displays.
struct EngineState {
    uint32_t LastTick = 0;         // clock at the start of the last tick
    Point ScalePointA;             // where the current scale capture began
    Point ScalePointB;             // where the last scale capture ended
    int32_t SnapshotCorner = 0;    // 0..3: screen edges near the cursor at the last pause
    bool Measuring = false;        // a road measurement runs (paused or not)
    bool Paused = false;           // the running road measurement is paused
    bool CapturingScale = false;   // a scale capture has its first point
    bool StraightPending = false;  // a straight measurement has its first point
    Extended SegmentPixels = 0;    // pixels traced since the start or the last resume
    Extended CommittedMetres = 0;  // metres of the stretches closed by a pause
    Point LastSample;              // cursor at the previous accepted sample
    Point DirectionRef;            // reference point of the direction cursor
    int32_t CursorDirection = 0;   // 0 UpRight, 1 DownRight, 2 DownLeft, 3 UpLeft
    Point StraightStart;
    Point StraightEnd;
    Point ClickAnchor;           // cursor at the last start, resume, end or capture
    uint32_t HideClickTime = 0;  // clock of the last press on BtnHide
};

// Codes of SnapshotCorner (which screen edges were near the cursor at the last pause).
enum SnapshotCornerCode : int32_t {
    kNearRightAndBottom = 0,
    kNearBottom = 1,
    kNearNeither = 2,
    kNearRight = 3,
};

}  // namespace torvenik
