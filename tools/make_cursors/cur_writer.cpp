#include "cur_writer.h"

#include <stdexcept>

namespace torvenik {
namespace {

constexpr std::uint16_t kResourceTypeCursor = 2;
constexpr std::uint32_t kDirectoryHeaderSize = 6;  // ICONDIR
constexpr std::uint32_t kEntrySize = 16;           // one ICONDIRENTRY a picture
constexpr std::uint32_t kInfoHeaderSize = 40;      // BITMAPINFOHEADER

void PutU8(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
}
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    PutU8(out, value);
    PutU8(out, value >> 8);
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

void CheckBitmap(const CursorBitmap& bitmap) {
    const int w = bitmap.width;
    const int h = bitmap.height;
    if (w < 1 || h < 1 || w > 256 || h > 256 ||
        bitmap.argb.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        throw std::invalid_argument("cursor picture must be 1..256 pixels a side");
    }
    if (bitmap.hotX < 0 || bitmap.hotX >= w || bitmap.hotY < 0 || bitmap.hotY >= h) {
        throw std::invalid_argument("hot spot outside the cursor picture");
    }
}

std::uint32_t ResourceBytes(const CursorBitmap& bitmap) {
    const auto uw = static_cast<std::uint32_t>(bitmap.width);
    const auto uh = static_cast<std::uint32_t>(bitmap.height);
    const std::uint32_t maskStride = (uw + 31) / 32 * 4;  // rows padded to 32 bits
    return kInfoHeaderSize + uw * uh * 4 + maskStride * uh;
}

// The directory entry of one picture whose resource starts at `offset`.
void PutEntry(std::vector<std::uint8_t>& out, const CursorBitmap& bitmap, std::uint32_t offset) {
    const auto uw = static_cast<std::uint32_t>(bitmap.width);
    const auto uh = static_cast<std::uint32_t>(bitmap.height);
    // A side of 256 is written as 0; a cursor keeps its hot spot where an icon
    // keeps planes and bit count.
    PutU8(out, uw == 256 ? 0 : uw);
    PutU8(out, uh == 256 ? 0 : uh);
    PutU8(out, 0);  // no palette
    PutU8(out, 0);
    PutU16(out, static_cast<unsigned>(bitmap.hotX));
    PutU16(out, static_cast<unsigned>(bitmap.hotY));
    PutU32(out, ResourceBytes(bitmap));
    PutU32(out, offset);
}

// The picture's resource: a 32-bit bitmap with alpha, then its AND mask.
void PutResource(std::vector<std::uint8_t>& out, const CursorBitmap& bitmap) {
    const int w = bitmap.width;
    const int h = bitmap.height;
    const auto uw = static_cast<std::uint32_t>(w);
    const auto uh = static_cast<std::uint32_t>(h);
    const std::uint32_t colourBytes = uw * uh * 4;
    const std::uint32_t maskStride = (uw + 31) / 32 * 4;
    const std::uint32_t maskBytes = maskStride * uh;
    // Bitmap header: the height counts the colour rows and the mask rows.
    PutU32(out, kInfoHeaderSize);
    PutU32(out, uw);
    PutU32(out, uh * 2);
    PutU16(out, 1);   // planes
    PutU16(out, 32);  // bits per pixel
    PutU32(out, 0);   // no compression
    PutU32(out, colourBytes + maskBytes);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    // Colour rows bottom up, blue green red alpha.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = bitmap.argb[static_cast<std::size_t>(y * w + x)];
            PutU8(out, p & 0xFFu);
            PutU8(out, (p >> 8) & 0xFFu);
            PutU8(out, (p >> 16) & 0xFFu);
            PutU8(out, p >> 24);
        }
    }
    // Mask rows bottom up: a set bit lets the screen through (fully clear pixels).
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < w; ++x) {
            if ((bitmap.argb[static_cast<std::size_t>(y * w + x)] >> 24) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeCursorFile(const std::vector<CursorBitmap>& bitmaps) {
    if (bitmaps.empty() || bitmaps.size() > 0xFFFFu) {
        throw std::invalid_argument("a cursor file holds 1..65535 pictures");
    }
    for (const CursorBitmap& bitmap : bitmaps) CheckBitmap(bitmap);
    const auto count = static_cast<std::uint32_t>(bitmaps.size());
    std::vector<std::uint8_t> out;
    // Directory: reserved, type, count; then an entry a picture.
    PutU16(out, 0);
    PutU16(out, kResourceTypeCursor);
    PutU16(out, count);
    std::uint32_t offset = kDirectoryHeaderSize + kEntrySize * count;
    for (const CursorBitmap& bitmap : bitmaps) {
        PutEntry(out, bitmap, offset);
        offset += ResourceBytes(bitmap);
    }
    out.reserve(offset);
    for (const CursorBitmap& bitmap : bitmaps) PutResource(out, bitmap);
    return out;
}

std::vector<std::uint8_t> EncodeCursorFile(const CursorBitmap& bitmap) {
    return EncodeCursorFile(std::vector<CursorBitmap>{bitmap});
}

}  // namespace torvenik
