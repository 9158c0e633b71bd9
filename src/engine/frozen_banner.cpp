/*
 * Builds the frozen picture's banner line from the sheet's selection, scale, mode and engine
 * state: a fixed still-picture prefix, then the first matching case in a fixed order, closed by
 * the Esc hint unless the case returns its own ending.
 */
#include "engine/frozen_banner.h"

#include "sheet/route_legs.h"
#include "sheet/start_refusal.h"

namespace torvenik {

namespace {

constexpr const char* kStill = "静止画です。";
constexpr const char* kEscBack = "Escで元の画面に戻ります。";

// Rows are shown counted from 1: leg 0 gives 1行目, leg 2 gives 3行目.
std::string RowName(int leg) {
    return std::to_string(leg + 1) + "行目";
}

}  // namespace

std::string FrozenBannerText(const FrozenBannerInputs& in) {
    const EngineState& e = in.engine;
    std::string what;
    // Captures and measurements already running are checked before the refusal, so they are still
    // described while the scale reads invalid (a scale capture sets the pixel text to 0).
    if (e.CapturingScale) {
        what = "Ctrlで縮尺の測定を終わります。";
    } else if (e.Measuring) {
        // Esc gives up the road as well as going back.
        return kStill + RowName(in.current_leg) +
               "を測定中です。Ctrlで終わります。Escで測定をやめて元の画面に戻ります。";
    } else if (e.StraightPending) {
        what = "Ctrlで直線距離の測定を終わります。";
    } else if (const std::string_view refusal = StartRefusal(in.current_leg, in.scale_factor);
               !refusal.empty()) {
        // Nothing can be measured: only the settings window mends that.
        return kStill + std::string(refusal) + "（Escで元の画面に戻ります）";
    } else if (in.current_leg == kPixelBoxSelected) {
        what = "Shiftで縮尺の測定を始めます。";
    } else if (in.measure_mode == kStraightDistance) {
        what = "Shiftで直線距離の測定を始めます。";
    } else {
        what = "Shiftで測定を始めると、" + RowName(in.current_leg) + "に距離が入ります。";
    }
    return kStill + what + kEscBack;
}

}  // namespace torvenik
