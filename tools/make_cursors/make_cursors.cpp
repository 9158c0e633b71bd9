// Writes the program's eight direction cursors (Data/*.cur) into the folder
// given as the only argument, each file holding the picture at every drawn
// side. Run it after changing a drawing and commit the files it writes; a test
// checks that the committed files match its output.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "cur_writer.h"
#include "cursor_drawings.h"

namespace {

torvenik::CursorBitmap ToBitmap(const torvenik::CursorDrawing& drawing) {
    const QImage straight = drawing.picture.convertToFormat(QImage::Format_ARGB32);
    torvenik::CursorBitmap bitmap;
    bitmap.width = straight.width();
    bitmap.height = straight.height();
    bitmap.hotX = drawing.hotSpot.x();
    bitmap.hotY = drawing.hotSpot.y();
    bitmap.argb.reserve(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int y = 0; y < straight.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        bitmap.argb.insert(bitmap.argb.end(), row, row + straight.width());
    }
    return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cursors <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "make_cursors: cannot create %s\n", argv[1]);
        return 1;
    }
    // One list of pictures a file, smallest first (so the first is the plain 32).
    std::vector<std::vector<torvenik::CursorBitmap>> files;
    std::vector<const char*> names;
    for (const int side : torvenik::kDrawnSides) {
        const std::vector<torvenik::CursorDrawing> drawings = torvenik::DrawDirectionCursors(side);
        files.resize(drawings.size());
        names.resize(drawings.size());
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            files[i].push_back(ToBitmap(drawings[i]));
            names[i] = drawings[i].fileName;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t> bytes = torvenik::EncodeCursorFile(files[i]);
        QFile file(folder.filePath(QString::fromLatin1(names[i])));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            std::fprintf(stderr, "make_cursors: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
