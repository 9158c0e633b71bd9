#include "engine/loupe.h"

#include "sheet/route_legs.h"

namespace torvenik {

std::optional<LoupeAim> PointAboutToBePlaced(const EngineState& state, const LoupeMoment& now) {
    if (now.pictureBeingTaken) return std::nullopt;
    if (state.CapturingScale) return LoupeAim{state.ScalePointA};
    if (now.currentLeg == kPixelBoxSelected) return LoupeAim{};
    if (PlacingRoadPoint(state) && now.measureMode == kRoadDistance && IsRow(now.currentLeg) &&
        now.scaleValid)
        return LoupeAim{now.lastRoadPoint};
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

Point FollowLoupe(Point hotSpot, PixelSize size, const WindowRect& monitor,
                  const std::optional<WindowRect>& shown) {
    if (shown && shown->width == size.width && shown->height == size.height) {
        const WindowRect& r = *shown;
        const bool onMonitor = r.left >= monitor.left && r.top >= monitor.top &&
                               r.left + r.width <= monitor.left + monitor.width &&
                               r.top + r.height <= monitor.top + monitor.height;
        // The gap between the hot spot and the loupe on one axis, as PlaceLoupe leaves it,
        // or -1 when the hot spot lies within the loupe's span on that axis.
        const auto gapTo = [](int32_t hot, int32_t begin, int32_t length) {
            if (hot < begin) return begin - hot;
            if (hot >= begin + length) return hot - (begin + length);
            return -1;
        };
        const int32_t gx = gapTo(hotSpot.x, r.left, r.width);
        const int32_t gy = gapTo(hotSpot.y, r.top, r.height);
        const auto near = [](int32_t g) { return g >= kLoupeGap && g <= kLoupeGap + kLoupeDrift; };
        if (onMonitor && near(gx) && near(gy)) return {r.left, r.top};
    }
    return PlaceLoupe(hotSpot, size, monitor);
}

Point PlaceLoupe(Point hotSpot, PixelSize size, const WindowRect& monitor) {
    const int32_t right = monitor.left + monitor.width;
    const int32_t bottom = monitor.top + monitor.height;
    return {PlaceOnAxis(hotSpot.x, size.width, monitor.left, right, true),
            PlaceOnAxis(hotSpot.y, size.height, monitor.top, bottom, false)};
}

}  // namespace torvenik
