#include "platform/x11/cursor_file.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

#include <unistd.h>

#include "platform/files/file_bytes.h"

namespace torvenik {
namespace {

constexpr int kHeaderBytes = 14;  // directory (6) and the entry up to the hot spot
constexpr int kTypeIcon = 1;
constexpr int kTypeCursor = 2;

int U16At(const QByteArray& bytes, int offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

}  // namespace

std::optional<CursorFile> ReadCursorFile(const QString& path) {
    // Through our own open: a FIFO in place of a cursor file would block QFile's open().
    const int fd = OpenRegularFileForReading(QFile::encodeName(path).toStdString());
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || U16At(header, 0) != 0) return std::nullopt;
    const int type = U16At(header, 2);
    if (type != kTypeIcon && type != kTypeCursor) return std::nullopt;
    file.seek(0);

    QImageReader reader(&file, "ico");
    QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);

    QPoint hot(picture.width() / 2, picture.height() / 2);
    if (type == kTypeCursor) {
        hot = QPoint(U16At(header, 10), U16At(header, 12));
    }
    hot.setX(std::clamp(hot.x(), 0, picture.width() - 1));
    hot.setY(std::clamp(hot.y(), 0, picture.height() - 1));
    return CursorFile{picture, hot};
}

}  // namespace torvenik
