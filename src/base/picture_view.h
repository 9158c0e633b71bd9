#pragma once
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace torvenik {

// A read-only view of a picture of the screen (or of a map drawn for a test): 0xAARRGGBB
// words row by row, in device pixels. It is how the Qt-free layers read a screen picture
// without copying it: a QImage in Format_RGB32 or ARGB32 is viewed as it stands, with its
// row stride in pixels.
struct PictureView {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // pixels from one row to the next

    bool Contains(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<int64_t>(y) * stride + x]; }
};

inline int RedOf(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
inline int GreenOf(uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
inline int BlueOf(uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}
inline uint32_t OpaqueRgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

// A picture that owns its pixels: what the core tests and benchmarks draw maps into.
struct OwnedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    OwnedPicture() = default;
    OwnedPicture(int32_t w, int32_t h, uint32_t fill)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint32_t& At(int32_t x, int32_t y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    PictureView View() const { return PictureView{pixels.data(), width, height, width}; }
};

}  // namespace torvenik
