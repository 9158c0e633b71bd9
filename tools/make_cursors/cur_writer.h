#pragma once

#include <cstdint>
#include <vector>

namespace torvenik {

// One picture of a cursor: pixels top row first, each 0xAARRGGBB with straight
// (not premultiplied) alpha, and the hot spot in pixels from the top left.
struct CursorBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    int hotX = 0;
    int hotY = 0;
};

// The bytes of a Windows cursor file (.cur) holding the one picture as a 32-bit
// bitmap with alpha and an AND mask for readers that ignore alpha. Sides up to
// 256 pixels; the hot spot goes in the directory entry (bytes 10 and 12).
std::vector<std::uint8_t> EncodeCursorFile(const CursorBitmap& bitmap);

// The same with several pictures in the one file (a cursor at several sizes), in
// the order given, each with its own hot spot in its directory entry.
std::vector<std::uint8_t> EncodeCursorFile(const std::vector<CursorBitmap>& bitmaps);

}  // namespace torvenik
