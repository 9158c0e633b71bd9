#include "platform/portal/picture_bounds.h"

#include <algorithm>

namespace torvenik {
namespace {

constexpr int64_t kUnknownWidth = 7680, kUnknownHeight = 4320;
constexpr uint64_t kBytesPerPixel = 4;
// Deflate stores at most 65,535 bytes a block, with 5 bytes of its own; a chunk of the
// file adds 12 bytes, and encoders write chunks of 8 KB or more.
constexpr uint64_t kStoredBlock = 65'535, kStoredBlockHeader = 5;
constexpr uint64_t kChunk = 8'192, kChunkHeader = 12;
constexpr uint64_t kOtherBytes = 1 << 20;

}  // namespace

PictureBounds DesktopPictureBounds(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) {
        width = kUnknownWidth;
        height = kUnknownHeight;
    }
    PictureBounds b;
    b.max_width = width * kMaxOutputScale;
    b.max_height = height * kMaxOutputScale;
    const uint64_t pixels =
        static_cast<uint64_t>(b.max_width) * static_cast<uint64_t>(b.max_height);
    b.max_decoded_bytes = pixels * kBytesPerPixel;
    const uint64_t rows = static_cast<uint64_t>(b.max_height) *
                          (1 + kBytesPerPixel * static_cast<uint64_t>(b.max_width));
    const uint64_t stored = rows + (rows / kStoredBlock + 1) * kStoredBlockHeader;
    const uint64_t file = stored + (stored / kChunk + 1) * kChunkHeader + kOtherBytes;
    b.max_file_bytes = std::min(file, kMaxPictureFileBytes);
    return b;
}

}  // namespace torvenik
