#pragma once
// How large a picture of the desktop can be, judged from the screens it shows: the
// portal's picture file is refused unread beyond that, and its pixels are refused before
// they are decoded, so a huge file (or a small one that claims a huge size) can neither
// fill memory nor freeze the program.
#include <cstdint>

namespace torvenik {

// A compositor's output may hold this many times the X screen's pixels each way: a scaled
// HiDPI output whose X clients see its logical pixels (desktops scale by at most 4).
inline constexpr int64_t kMaxOutputScale = 4;
// Whatever the screens, no picture file is read past this.
inline constexpr uint64_t kMaxPictureFileBytes = uint64_t{1} << 30;

struct PictureBounds {
    int64_t max_width = 0;
    int64_t max_height = 0;
    uint64_t max_file_bytes = 0;     // at most kMaxPictureFileBytes
    uint64_t max_decoded_bytes = 0;  // the pixels decoded, four bytes each
};

// The bounds for a desktop of width × height device pixels (the X screen's). The file
// may take what a PNG of the largest picture takes stored without compression at eight
// bits a channel with alpha (a row's filter byte and four bytes a pixel, deflate's and the
// chunks' own bytes), and a megabyte more for what else the file holds. A desktop of no
// size (unknown) counts as one of 7680 × 4320.
PictureBounds DesktopPictureBounds(int64_t width, int64_t height);

}  // namespace torvenik
