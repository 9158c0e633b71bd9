#include "sheet/scale_calibration.h"

#include <cstdint>

#include "sheet/number_format.h"
#include "sheet/route_legs.h"

namespace torvenik {

ScaleReading ComputeScaleFactor(std::string_view distance_text, int unit_index,
                                std::string_view pixel_text, ScaleReadOrder order) {
    const bool pixels_first = order == ScaleReadOrder::PixelsFirst;
    const std::optional<int32_t> first = ParseDecimalInt(pixels_first ? pixel_text : distance_text);
    if (!first) return {};
    if (*first <= 0) return {Extended{0}};
    const std::optional<int32_t> second =
        ParseDecimalInt(pixels_first ? distance_text : pixel_text);
    if (!second) return {};
    if (*second <= 0) return {Extended{0}};

    const int32_t distance = pixels_first ? *second : *first;
    const int32_t pixels = pixels_first ? *first : *second;
    const int64_t metres = static_cast<int64_t>(distance) * (unit_index == 0 ? 1 : 1000);
    // A scale bar longer than a row can hold would only measure lengths no row takes.
    if (static_cast<double>(metres) > kMaxLegMetres) return {Extended{0}, true};
    return {static_cast<Extended>(metres) / static_cast<Extended>(pixels)};
}

std::string ScaleText(std::string_view distance_text, std::string_view unit_text,
                      std::string_view pixel_text) {
    std::string text;
    text.append(distance_text).append(unit_text).append("/").append(pixel_text).append("pixel");
    return text;
}

ScaleLabel BuildScaleLabel(std::string scale_text, bool click_mode, bool paused,
                           std::string_view hint_line) {
    ScaleLabel label{std::move(scale_text),
                     paused ? ScaleLabelHeight::Unchanged : ScaleLabelHeight::OneLine};
    if (click_mode) {
        label.caption.append("\r\r").append(hint_line);
        label.height = ScaleLabelHeight::WithHint;
    }
    return label;
}

}  // namespace torvenik
