#pragma once
// The banner along the top of the frozen picture: it says that the screen is a still
// picture and what the keys do on it now, so that the user, with the settings window out
// of sight, is never left with a picture that seems to ignore them.
#include <string>

#include "base/extended.h"
#include "engine/engine_state.h"

namespace torvenik {

// What the banner is made from: the sheet's selection, scale and mode, and the engine.
struct FrozenBannerInputs {
    int current_leg = -2;  // CurrentLeg
    Extended scale_factor = 0;
    int measure_mode = 0;  // MeasureMode
    EngineState engine;
};

// One line: "静止画です。" followed by what Shift (or Ctrl) does now and how to get back
// (Esc); rows are named as the sheet numbers them, from 1.
std::string FrozenBannerText(const FrozenBannerInputs& in);

}  // namespace torvenik
