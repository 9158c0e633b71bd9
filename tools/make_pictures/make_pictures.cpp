// Draws Torvenik's own pictures and writes them as PNG files:
//   make_pictures <about folder> <icons folder>
// <about folder>/icon32.png and banner.png (the about box, 32x32 and 449x72) and
// <icons folder>/<size>x<size>/apps/torvenik.png for the desktop's hicolor icon theme.
// Run it after changing a drawing and commit what it writes.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor kPaper(246, 240, 214);   // the map's ground
const QColor kPark(170, 214, 150);
const QColor kWater(150, 196, 232);
const QColor kRoadEdge(120, 92, 40);
const QColor kRoad(255, 214, 64);
const QColor kMark(220, 30, 30);
const QColor kInk(40, 40, 120);

// A river: a blue curve from `from` to `to` bending towards the two control points.
void DrawRiver(QPainter& p, QPointF from, QPointF c1, QPointF c2, QPointF to, qreal width,
               Qt::PenCapStyle cap) {
    QPainterPath river;
    river.moveTo(from);
    river.cubicTo(c1, c2, to);
    p.setPen(QPen(kWater, width, Qt::SolidLine, cap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
}

// A road as maps draw it: yellow inside a brown edge.
void DrawRoad(QPainter& p, const QPainterPath& road, qreal edgeWidth, qreal width) {
    p.setPen(QPen(kRoadEdge, edgeWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    p.setPen(QPen(kRoad, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
}

// The icon: a square map sheet with a park, a river, a winding road between two red
// marks, and a scale ruler along the bottom. Drawn on a 64-unit grid, scaled to `size`.
QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(3, 3, 58, 58), 8, 8);
    p.fillPath(sheet, kPaper);
    p.save();
    p.setClipPath(sheet);
    p.setPen(Qt::NoPen);
    p.setBrush(kPark);
    p.drawEllipse(QRectF(34, 6, 30, 24));
    DrawRiver(p, {0, 40}, {16, 34}, {26, 52}, {64, 44}, 6, Qt::RoundCap);
    p.restore();

    QPainterPath road;
    road.moveTo(12, 50);
    road.cubicTo(10, 30, 30, 36, 30, 24);
    road.cubicTo(30, 14, 46, 12, 52, 14);
    DrawRoad(p, road, 7, 4.5);

    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kMark);
    p.drawEllipse(QPointF(12, 50), 4.5, 4.5);
    p.drawEllipse(QPointF(52, 14), 4.5, 4.5);

    // The ruler: black and white thirds.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(30 + i * 8, 54, 8, 3), i % 2 == 0 ? QColor(30, 30, 30) : Qt::white);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(30, 54, 24, 3));

    p.setPen(QPen(kInk, 2.5));
    p.drawPath(sheet);
    return image;
}

// The banner: a strip of map with a winding road, distance posts along it, and at its
// ends the start and goal marks; the icon sits at the left.
QImage DrawBanner() {
    const int w = 449, h = 72;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Blocks of town and parks, a river across.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 224, 196));
    for (int x = 90; x < w; x += 46) {
        p.drawRect(QRectF(x, 4, 30, 16));
        p.drawRect(QRectF(x + 14, 52, 26, 16));
    }
    p.setBrush(kPark);
    p.drawEllipse(QRectF(200, 20, 60, 30));
    p.drawEllipse(QRectF(380, 2, 50, 26));
    DrawRiver(p, {300, 0}, {320, 24}, {290, 48}, {320, 72}, 8, Qt::FlatCap);

    QPainterPath road;
    road.moveTo(92, 56);
    road.cubicTo(150, 60, 150, 16, 210, 16);
    road.cubicTo(270, 16, 270, 58, 340, 56);
    road.cubicTo(390, 54, 400, 30, 430, 30);
    DrawRoad(p, road, 9, 6);
    // The measured length as a dashed red trace along the road.
    p.setPen(QPen(kMark, 2, Qt::DashLine, Qt::RoundCap));
    p.drawPath(road);

    // Distance posts every fifth of the road.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    for (int i = 1; i < 5; ++i) p.drawEllipse(road.pointAtPercent(i / 5.0), 3.5, 3.5);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kMark);
    p.drawEllipse(QPointF(92, 56), 6, 6);
    p.drawEllipse(QPointF(430, 30), 6, 6);

    p.drawImage(QRectF(8, 4, 64, 64), DrawIcon(128));
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return image;
}

bool Save(const QImage& image, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures <about folder> <icons folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // fonts and painting need the application object
    const QDir about(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    bool ok = Save(DrawIcon(32), about.filePath("icon32.png")) &&
              Save(DrawBanner(), about.filePath("banner.png"));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QString("%1x%1/apps").arg(size);
        ok = ok && Save(DrawIcon(size), icons.filePath(dir + "/torvenik.png"));
    }
    return ok ? 0 : 1;
}
