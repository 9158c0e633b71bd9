#pragma once
// Finding a map's scale bar from one point on it: the straight dark line (horizontal or
// vertical) through the point, from end tick to end tick or as far as the line runs. Bars
// drawn as a plain line with end ticks, ticks with labels above, a box open at the top,
// alternating black and white segments, 2 to 4 pixels thick, antialiased or not, with
// text around and the blur of a compressed picture are all read the same way: a bar is
// the longest straight run of ink through the point, a few pixels thick, standing clear
// of the picture's edges.
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/picture_view.h"

namespace torvenik {

// What F3 says where no bar is found under the pointer.
inline constexpr const char* kNoScaleBarMessage =
    "マウスの位置に縮尺バーが見つかりませんでした。縮尺は変わっていません。\n"
    "地図の縮尺バーの線の上にマウスを置いて、\nもう一度[F3]キーを押してください。";
// How long the bar F3 found stays marked in red (milliseconds).
inline constexpr int kScaleBarMarkMs = 1500;

// How far from the pointer the picture must reach (device pixels, each way) for a bar of
// up to 300 pixels at scale 2 to be seen whole wherever the pointer rests on it.
inline constexpr int32_t kScaleBarReach = 720;
// How far (device pixels, in x and in y) from the pointer the bar's ink may start: the
// pointer rests on the line or just beside it.
inline constexpr int32_t kScaleBarSeedReach = 6;
// The shortest line taken for a bar (device pixels): shorter runs are strokes of text.
inline constexpr int32_t kScaleBarMinLength = 32;
// The thickest line taken for a bar (device pixels): thicker ink is a filled area.
inline constexpr int32_t kScaleBarMaxThickness = 24;

struct ScaleBar {
    // The first and the last pixel of the bar on the middle of its line, in the picture's
    // pixels. A scale capture with its two points on them measures the bar.
    Point first;
    Point last;
    bool vertical = false;
    int32_t thickness = 0;  // pixels across the line
    // The pixels between the two ends as a capture counts them (their distance).
    int32_t Pixels() const { return vertical ? last.y - first.y : last.x - first.x; }
};

// The bar through `at` in `picture`, or nothing when no bar-like line is there (no dark
// line near the point, a line too short or too thick, or one that runs out of the picture).
std::optional<ScaleBar> FindScaleBar(const PictureView& picture, Point at);

}  // namespace torvenik
