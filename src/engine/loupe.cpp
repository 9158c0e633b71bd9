#include "engine/loupe.h"

#include "sheet/route_legs.h"

namespace torvenik {

std::optional<LoupeAim> PointAboutToBePlaced(const EngineState& state, const LoupeMoment& now) {
    if (state.CapturingScale) return LoupeAim{state.ScalePointA};
    if (now.currentLeg == kPixelBoxSelected) return LoupeAim{};
    if (state.Measuring || state.Paused) return std::nullopt;
    if (state.StraightPending) return LoupeAim{state.StraightStart};
    if (now.measureMode == kStraightDistance && IsRow(now.currentLeg) && now.scaleValid)
        return LoupeAim{};
    return std::nullopt;
}

namespace {

// One axis: on the preferred side of the hot spot when the loupe fits there, else on the
// other, else (a monitor hardly larger than the loupe) on the roomier side, partly off the
// monitor rather than over the hot spot.
int32_t PlaceOnAxis(int32_t hot, int32_t size, int32_t begin, int32_t end, bool preferAfter) {
    const int32_t after = hot + kLoupeGap;
    const int32_t before = hot - kLoupeGap - size;
    const bool afterFits = after + size <= end;
    const bool beforeFits = before >= begin;
    if (afterFits && (preferAfter || !beforeFits)) return after;
    if (beforeFits) return before;
    return end - hot > hot - begin ? after : before;
}

}  // namespace

Point PlaceLoupe(Point hotSpot, PixelSize size, const WindowRect& monitor) {
    const int32_t right = monitor.left + monitor.width;
    const int32_t bottom = monitor.top + monitor.height;
    return {PlaceOnAxis(hotSpot.x, size.width, monitor.left, right, true),
            PlaceOnAxis(hotSpot.y, size.height, monitor.top, bottom, false)};
}

}  // namespace torvenik
