#include "platform/x11/cursor_file.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <vector>

#include <unistd.h>

#include "platform/files/file_bytes.h"
#include "platform/x11/pointer_size.h"

namespace torvenik {
namespace {

constexpr int kDirectoryBytes = 6;  // reserved, type, count
constexpr int kEntryBytes = 16;     // one a picture: width, height, ..., hot spot at 4 and 6
// More pictures than any cursor holds; a larger count is a damaged file.
constexpr int kMostPictures = 64;
constexpr int kTypeIcon = 1;
constexpr int kTypeCursor = 2;

int U16At(const QByteArray& bytes, int offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

}  // namespace

std::optional<CursorFile> ReadCursorFile(const QString& path, int wantedSide) {
    // Through our own open: a FIFO in place of a cursor file would block QFile's open().
    const int fd = OpenRegularFileForReading(QFile::encodeName(path).toStdString());
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray header = file.read(kDirectoryBytes);
    if (header.size() < kDirectoryBytes || U16At(header, 0) != 0) return std::nullopt;
    const int type = U16At(header, 2);
    if (type != kTypeIcon && type != kTypeCursor) return std::nullopt;
    const int count = U16At(header, 4);
    if (count < 1 || count > kMostPictures) return std::nullopt;
    header += file.read(kEntryBytes * count);
    if (header.size() < kDirectoryBytes + kEntryBytes * count) return std::nullopt;

    // Which picture: the first, or the one drawn nearest the wanted side.
    int index = 0;
    if (wantedSide > 0) {
        std::vector<int> sides;
        for (int i = 0; i < count; ++i) {
            const int width = static_cast<unsigned char>(header[kDirectoryBytes + kEntryBytes * i]);
            sides.push_back(width == 0 ? 256 : width);  // 256 is written as 0
        }
        const int side = NearestPictureSide(sides, wantedSide);
        index = static_cast<int>(std::find(sides.begin(), sides.end(), side) - sides.begin());
    }
    const int entry = kDirectoryBytes + kEntryBytes * index;
    file.seek(0);

    QImageReader reader(&file, "ico");
    if (index > 0 && !reader.jumpToImage(index)) return std::nullopt;
    QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);

    QPoint hot(picture.width() / 2, picture.height() / 2);
    if (type == kTypeCursor) {
        hot = QPoint(U16At(header, entry + 4), U16At(header, entry + 6));
    }
    hot.setX(std::clamp(hot.x(), 0, picture.width() - 1));
    hot.setY(std::clamp(hot.y(), 0, picture.height() - 1));
    return CursorFile{picture, hot};
}

}  // namespace torvenik
