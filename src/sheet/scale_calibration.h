#pragma once
// The scale: metres per screen pixel from the scale row's texts, and the scale text with
// its hint line that the overlay's label LblShukushaku shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/extended.h"

namespace torvenik {

// Which box a recompute reads first. The distance box's handler reads the pixel box
// first; the pixel box's handler reads the distance box first.
enum class ScaleReadOrder { PixelsFirst, DistanceFirst };

// What a recompute of the ScaleFactor came to.
struct ScaleReading {
    // The new factor; nullopt when a read failed (not a decimal 32-bit integer): the
    // handler stops, the factor keeps its previous value and the scale text is not
    // refreshed.
    std::optional<Extended> factor;
    // The distance is longer than a row holds (kMaxLegMetres): the factor is 0, so nothing
    // is measured with it, and the user is told.
    bool too_long = false;
    friend bool operator==(const ScaleReading&, const ScaleReading&) = default;
};

// The distance box takes a decimal point: map scales read "0.5 km" as often as "500 m",
// and a "." refused on its own would let the next digit make "1.5" a scale of 15, ten
// times too large. Up to three decimals: a Km distance is then whole metres. The pixel
// box stays whole pixels.
inline constexpr int kScaleDistanceDecimals = 3;

// Whether a text may stand in the distance box as it is typed: ASCII digits with at most
// one "." and at most kScaleDistanceDecimals digits after it; the empty text, "." and
// "1." included (a number on its way).
bool ScaleDistanceTypable(std::string_view text);

// The distance box's text in thousandths of its unit: a whole number as ParseDecimalInt
// reads it (times 1000), or digits with one "." and at most three decimals ("1.5" is
// 1500, ".5" 500, "2." 2000), the whole part within 32 bits. nullopt when it does not read
// ("", ".", "1.2345", "1.2.3").
std::optional<int64_t> ReadScaleDistance(std::string_view text);

// Recomputes ScaleFactor from the texts of EditShukushaku_M (distance, ReadScaleDistance),
// the unit list's index (0 "m", otherwise Km) and EditShukuShaku_P (pixels, a whole
// number).
// - The first box read 0 or less gives 0 without reading the other box.
// - Otherwise the other box read 0 or less gives 0; else distance x (1 or 1000) / pixels
//   in extended precision ("1.5" Km over 100 pixels: 15 m a pixel).
ScaleReading ComputeScaleFactor(std::string_view distance_text, int unit_index,
                                std::string_view pixel_text, ScaleReadOrder order);

// "1Km/100pixel": the three texts as they stand, joined with "/" and "pixel".
std::string ScaleText(std::string_view distance_text, std::string_view unit_text,
                      std::string_view pixel_text);

// The hint lines appended in click mode.
inline constexpr std::string_view kEscHint = "地図の操作は[Esc]キーを押してから行ってください。";
inline constexpr std::string_view kClickHint =
    "距離測定を開始するには設定画面の「距離」欄をクリックしてください。";
inline constexpr std::string_view kF2Hint = "距離測定を開始するには[F2]キーを押してください。";

// Which caller's rule picks the hint line.
enum class ScaleHintRule {
    Default,  // click hint while nothing is selected (CurrentLeg -2), else the Esc hint
    Disarm,   // F2 hint while the main window is minimised, else the click hint
    Esc,      // always the Esc hint (straight mode chosen, end of a scale capture)
};

// What the label's height becomes.
enum class ScaleLabelHeight {
    Unchanged,  // paused overlay and no hint: the height stays as it is
    OneLine,    // 13 pixels
    WithHint,   // twice the height of LblLength plus 100 pixels (word-wrapped hint)
};

inline constexpr int kScaleLabelOneLineHeight = 13;
// The height of the label with a hint, given the overlay's LblLength height.
inline constexpr int ScaleLabelHintHeight(int length_label_height) {
    return 2 * length_label_height + 100;
}

// The caption and height rule of LblShukushaku. With a hint the caption carries two
// carriage returns (code 13) before the hint line; the label shows each as a line break.
struct ScaleLabel {
    std::string caption;
    ScaleLabelHeight height = ScaleLabelHeight::Unchanged;
    friend bool operator==(const ScaleLabel&, const ScaleLabel&) = default;
};

// ShowScaleText's result: the scale text, and in click mode "\r\r" + hint_line.
// paused: the engine's Paused flag (a paused overlay keeps the label's height).
ScaleLabel BuildScaleLabel(std::string scale_text, bool click_mode, bool paused,
                           std::string_view hint_line);

}  // namespace torvenik
