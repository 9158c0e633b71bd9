/*
 * Draws a fixed town map into an RGB32 image for the end-to-end tests. DrawMapPicture fills the
 * image with the land colour, then paints layers in a fixed order: buildings, parks, water,
 * streets, railway, labels and the scale bar. Each layer covers the ones before it, so the roads
 * cross the river as bridges. The building layout comes from a seeded Sequence, so each call with
 * the same size places the same blocks. The helpers share one QPainter, and each one sets its own
 * pen and brush before drawing.
 */
#include "map_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdint>

namespace torvenik::e2e {
namespace {

// Each edge colour is a darker shade that is drawn under its fill and shows as a thin outline.
const QColor kLand(241, 238, 232);
const QColor kBuilding(222, 218, 210);
const QColor kBuildingEdge(205, 199, 189);
const QColor kPark(200, 229, 178);
const QColor kWater(166, 204, 240);
const QColor kWaterEdge(128, 176, 224);
const QColor kStreet(255, 255, 255);
const QColor kStreetEdge(210, 205, 195);
const QColor kMainRoad(253, 226, 147);
const QColor kMainRoadEdge(222, 184, 76);
const QColor kExpressway(246, 160, 108);
const QColor kExpresswayEdge(214, 120, 68);
const QColor kLabel(70, 70, 70);

// Street grid spacing; the blocks between streets hold the buildings.
constexpr int kBlock = 96;

// A fixed pseudo-random sequence, so the same picture comes out every time.
class Sequence {
  public:
    // A linear congruential step that wraps at 32 bits and keeps the high 16 bits modulo below.
    // The result lies in 0..below-1, so Next(4) gives 0 to 3. The argument below must be positive.
    int Next(int below) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(below));
    }

  private:
    // A fresh Sequence always restarts from this seed, so each DrawBuildings call repeats the same
    // draws.
    uint32_t state_ = 20240601u;
};

// The edge is stroked 3 px wider first, then the fill is stroked over it. A width of 6 gives a 9
// px edge, which leaves 1.5 px of casing on each side.
void StrokeRoad(QPainter& p, const QPainterPath& path, const QColor& edge, const QColor& fill,
                qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// The text becomes an outline path whose baseline starts at the point at. The halo is a 3 px
// translucent white stroke of that outline, and the glyphs are then filled with no pen so the halo
// shows only around them.
void Label(QPainter& p, const QString& text, QPointF at, int pixels, const QColor& colour,
           bool bold = false, bool halo = true) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    p.setFont(font);
    // A light halo keeps names readable over roads.
    QPainterPath path;
    path.addText(at, font, text);
    if (halo) {
        p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void DrawBuildings(QPainter& p, int width, int height) {
    Sequence random;
    p.setPen(QPen(kBuildingEdge, 1));
    p.setBrush(kBuilding);
    // Each block draws 2 to 5 rectangles, and the order of the Next calls fixes the whole layout.
    // Example for the widest building, w = 39: Next(96-24-39) is Next(33), which gives 0..32. So x
    // runs from bx+10 to bx+42 and the right edge stays at or before bx+81, short of the street at
    // bx+96.
    for (int bx = 0; bx < width; bx += kBlock) {
        for (int by = 0; by < height; by += kBlock) {
            const int count = 2 + random.Next(4);
            for (int i = 0; i < count; ++i) {
                const int w = 14 + random.Next(26);
                const int h = 12 + random.Next(22);
                const int x = bx + 10 + random.Next(kBlock - 24 - w);
                const int y = by + 10 + random.Next(kBlock - 24 - h);
                p.drawRect(x, y, w, h);
            }
        }
    }
}

void DrawParks(QPainter& p) {
    p.setPen(QPen(kPark.darker(115), 1));
    p.setBrush(kPark);
    // Coordinates are fixed in pixels, so parks keep their place whatever size is asked for.
    p.drawRect(QRectF(4 * kBlock + 6, 1 * kBlock + 6, 2 * kBlock - 12, kBlock + 84));
    p.drawEllipse(QRectF(9 * kBlock + 10, 7 * kBlock + 8, 150, 110));
    p.drawPolygon(QPolygonF({QPointF(40, 700), QPointF(190, 660), QPointF(250, 760),
                             QPointF(120, 840), QPointF(30, 800)}));
}

void DrawWater(QPainter& p, int width, int height) {
    // The river starts 20 px left of the image and ends 20 px past the right edge, so its flat
    // caps fall outside the picture.
    QPainterPath river(QPointF(-20, 250));
    river.cubicTo(QPointF(260, 330), QPointF(330, 520), QPointF(560, 560));
    river.cubicTo(QPointF(800, 600), QPointF(900, 820), QPointF(width + 20, height - 120));
    p.setBrush(Qt::NoBrush);
    // A 50 px edge stroke under a 46 px water stroke leaves a 2 px bank on each side.
    p.setPen(QPen(kWaterEdge, 50, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(river);
    p.setPen(QPen(kWater, 46, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(river);
    p.setPen(QPen(kWaterEdge, 2));
    p.setBrush(kWater);
    p.drawEllipse(QRectF(1040, 120, 190, 120));
}

void DrawStreets(QPainter& p, int width, int height) {
    // Streets begin at kBlock, so no street is drawn along the left or top border.
    for (int x = kBlock; x < width; x += kBlock) {
        StrokeRoad(p, Line(QPointF(x, 0), QPointF(x, height)), kStreetEdge, kStreet, 6);
    }
    for (int y = kBlock; y < height; y += kBlock) {
        StrokeRoad(p, Line(QPointF(0, y), QPointF(width, y)), kStreetEdge, kStreet, 6);
    }
    // Main roads along the grid and one across it.
    StrokeRoad(p, Line(QPointF(0, 4 * kBlock), QPointF(width, 4 * kBlock)), kMainRoadEdge,
               kMainRoad, 12);
    StrokeRoad(p, Line(QPointF(7 * kBlock, 0), QPointF(7 * kBlock, height)), kMainRoadEdge,
               kMainRoad, 12);
    StrokeRoad(p, Line(QPointF(0, 980), QPointF(width, 120)), kMainRoadEdge, kMainRoad, 11);
    // Bridges keep the streets visible over the river: the river is drawn first.
    QPainterPath expressway(QPointF(-20, 60));
    expressway.cubicTo(QPointF(400, 120), QPointF(600, 300), QPointF(820, 420));
    expressway.cubicTo(QPointF(1000, 520), QPointF(1150, 700), QPointF(width + 20, 900));
    StrokeRoad(p, expressway, kExpresswayEdge, kExpressway, 15);
}

void DrawRailway(QPainter& p, int width) {
    const QPainterPath rail = Line(QPointF(0, 2 * kBlock + 40), QPointF(width, 2 * kBlock - 30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 90), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(rail);
    QPen dashes(Qt::white, 4, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths are in pen widths: {3, 3} on a 4 px pen gives 12 px white dashes and 12 px gaps
    // over the grey base.
    dashes.setDashPattern({3, 3});
    p.setPen(dashes);
    p.drawPath(rail);
    // The station sits on the line.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(250, 250, 250));
    // The box sits around y 186 to 204, where the rail, running from y 232 down to y 162, passes x
    // 640 to 684.
    p.drawRect(QRectF(640, 186, 44, 18));
    Label(p, QStringLiteral("駅"), QPointF(654, 201), 14, QColor(40, 40, 40), true);
}

void DrawLabels(QPainter& p) {
    const QColor district(95, 80, 70);
    // Each point is a text baseline, not a top-left corner.
    Label(p, QStringLiteral("本町"), QPointF(310, 150), 22, district, true);
    Label(p, QStringLiteral("みなと町"), QPointF(900, 330), 22, district, true);
    Label(p, QStringLiteral("緑ヶ丘"), QPointF(150, 560), 22, district, true);
    Label(p, QStringLiteral("北山"), QPointF(1000, 60), 22, district, true);
    Label(p, QStringLiteral("桜台"), QPointF(560, 900), 22, district, true);
    Label(p, QStringLiteral("中央公園"), QPointF(430, 262), 16, QColor(60, 110, 50));
    Label(p, QStringLiteral("桜川"), QPointF(600, 590), 18, QColor(40, 90, 160), true);
    Label(p, QStringLiteral("鏡池"), QPointF(1115, 186), 16, QColor(40, 90, 160));
    Label(p, QStringLiteral("駅前通り"), QPointF(200, 377), 14, kLabel);
    Label(p, QStringLiteral("市役所"), QPointF(750, 720), 14, kLabel);
    Label(p, QStringLiteral("図書館"), QPointF(1010, 820), 14, kLabel);
    // The expressway's shield.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(30, 120, 60));
    p.drawRoundedRect(QRectF(240, 114, 34, 20), 4, 4);
    // The halo is off so the white letters sit directly on the green shield.
    Label(p, QStringLiteral("E1"), QPointF(247, 130), 14, Qt::white, true, false);
}

// 100 pixels stand for 1 km, the scale the tests type.
void DrawScaleBar(QPainter& p, int height) {
    // The origin is 40 px above the bottom. For a height of 1000 it is (30, 960), and the backing
    // rectangle covers x 20 to 150 and y 934 to 974.
    const QPointF origin(30, height - 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRect(QRectF(origin.x() - 10, origin.y() - 26, 130, 40));
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(origin, origin + QPointF(100, 0));
    p.drawLine(origin + QPointF(0, -6), origin);
    p.drawLine(origin + QPointF(100, -6), origin + QPointF(100, 0));
    Label(p, QStringLiteral("1 km"), origin + QPointF(34, -9), 14, Qt::black, true);
}

}  // namespace

QImage DrawMapPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kLand);
    QPainter p(&image);
    // Antialiasing set here holds for every helper, since they all draw through this painter.
    p.setRenderHint(QPainter::Antialiasing);
    DrawBuildings(p, width, height);
    DrawParks(p);
    DrawWater(p, width, height);
    DrawStreets(p, width, height);
    DrawRailway(p, width);
    DrawLabels(p);
    DrawScaleBar(p, height);
    return image;
}

}  // namespace torvenik::e2e
