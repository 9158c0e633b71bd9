#include "sheet/scale_calibration.h"

#include <algorithm>
#include <cstdint>

#include "sheet/number_format.h"
#include "sheet/route_legs.h"

namespace torvenik {

namespace {

constexpr int64_t kThousandths = 1000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool ScaleDistanceTypable(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (!std::all_of(whole.begin(), whole.end(), IsDigit)) return false;
    if (point == std::string_view::npos) return true;
    const std::string_view decimals = text.substr(point + 1);
    return decimals.size() <= static_cast<size_t>(kScaleDistanceDecimals) &&
           std::all_of(decimals.begin(), decimals.end(), IsDigit);
}

std::optional<int64_t> ReadScaleDistance(std::string_view text) {
    const size_t point = text.find('.');
    if (point == std::string_view::npos) {
        const std::optional<int32_t> whole = ParseDecimalInt(text);
        if (!whole) return std::nullopt;
        return static_cast<int64_t>(*whole) * kThousandths;
    }
    // With a decimal point only digits are taken (the box takes nothing else).
    if (!ScaleDistanceTypable(text) || text.size() == 1) return std::nullopt;
    const std::string_view whole_text = text.substr(0, point);
    std::optional<int32_t> whole = int32_t{0};
    if (!whole_text.empty()) whole = ParseDecimalInt(whole_text);
    if (!whole) return std::nullopt;
    int64_t decimals = 0;
    int places = 0;
    for (const char c : text.substr(point + 1)) {
        decimals = decimals * 10 + (c - '0');
        ++places;
    }
    for (; places < kScaleDistanceDecimals; ++places) decimals *= 10;
    return static_cast<int64_t>(*whole) * kThousandths + decimals;
}

ScaleReading ComputeScaleFactor(std::string_view distance_text, int unit_index,
                                std::string_view pixel_text, ScaleReadOrder order) {
    const bool pixels_first = order == ScaleReadOrder::PixelsFirst;
    // Both read as whole numbers (the pixels) or thousandths (the distance); only the sign
    // and whether they read matter until both are known.
    const auto read = [](std::string_view text, bool distance) -> std::optional<int64_t> {
        if (distance) return ReadScaleDistance(text);
        const std::optional<int32_t> pixels = ParseDecimalInt(text);
        if (!pixels) return std::nullopt;
        return *pixels;
    };
    const std::optional<int64_t> first =
        read(pixels_first ? pixel_text : distance_text, !pixels_first);
    if (!first) return {};
    if (*first <= 0) return {Extended{0}};
    const std::optional<int64_t> second =
        read(pixels_first ? distance_text : pixel_text, pixels_first);
    if (!second) return {};
    if (*second <= 0) return {Extended{0}};

    const int64_t thousandths = pixels_first ? *second : *first;
    const int64_t pixels = pixels_first ? *first : *second;
    // Thousandths of a metre: exact integers, so a whole distance gives the same quotient
    // as distance x k / pixels.
    const int64_t milli_metres = thousandths * (unit_index == 0 ? 1 : 1000);
    // A scale bar longer than a row can hold would only measure lengths no row takes.
    if (static_cast<double>(milli_metres) > kMaxLegMetres * kThousandths)
        return {Extended{0}, true};
    return {static_cast<Extended>(milli_metres) /
            (static_cast<Extended>(kThousandths) * static_cast<Extended>(pixels))};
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
