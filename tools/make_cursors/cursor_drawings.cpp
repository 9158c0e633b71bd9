#include "cursor_drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace torvenik {
namespace {

// The pictures are described on a grid of 32 units (the size every pointer theme offers)
// and drawn at each side from that description, so a large pointer is drawn, not enlarged.
constexpr double kGrid = 32.0;
// Dark edge round every shape, so the pictures stand out on pale maps; the
// bright fills carry them over dark ones.
const QColor kOutline(24, 24, 28);
constexpr double kOutlineWidth = 1.4;

QImage BlankPicture(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A painter on the picture that speaks grid units.
void BeginDrawing(QPainter& p, const QImage& image) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / kGrid, image.height() / kGrid);
}

QPen OutlinePen(double width = kOutlineWidth) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb or frame tube: first a wider dark stroke, then the colour inside it.
void StrokeOutlined(QPainter& p, const QPainterPath& path, const QColor& colour, double width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, width + 2 * kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) {
            path.moveTo(pt);
            first = false;
        } else {
            path.lineTo(pt);
        }
    }
    return path;
}

// A car from above, nose up, drawn round (0, 0) and turned by degrees clockwise.
QImage DrawCar(int side, double degrees) {
    QImage image = BlankPicture(side);
    QPainter p(&image);
    BeginDrawing(p, image);
    p.translate(kGrid / 2.0, kGrid / 2.0);
    p.rotate(degrees);

    // Tyres showing at the sides.
    p.setPen(OutlinePen(0.8));
    p.setBrush(QColor(40, 40, 44));
    for (double x : {-7.6, 4.6}) {
        for (double y : {-10.0, 4.0}) {
            p.drawRoundedRect(QRectF(x, y, 3.0, 6.0), 1.0, 1.0);
        }
    }
    // Body, slightly narrower at the nose.
    QPainterPath body;
    body.moveTo(-4.5, -13.0);
    body.quadTo(0.0, -14.2, 4.5, -13.0);
    body.quadTo(6.6, -12.2, 6.6, -9.0);
    body.lineTo(6.6, 10.5);
    body.quadTo(6.6, 13.2, 4.0, 13.2);
    body.lineTo(-4.0, 13.2);
    body.quadTo(-6.6, 13.2, -6.6, 10.5);
    body.lineTo(-6.6, -9.0);
    body.quadTo(-6.6, -12.2, -4.5, -13.0);
    body.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(QColor(226, 52, 40));
    p.drawPath(body);
    // Roof between the windows, a shade lighter.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 96, 80));
    p.drawRoundedRect(QRectF(-4.6, -2.0, 9.2, 7.8), 1.5, 1.5);
    // Dark glass: a wide windscreen behind the short bonnet, a narrow rear window.
    const QColor glass(36, 52, 78);
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(glass);
    p.drawPolygon(QPolygonF({{-5.4, -7.4}, {5.4, -7.4}, {4.6, -2.2}, {-4.6, -2.2}}));
    p.drawPolygon(QPolygonF({{-4.0, 6.4}, {4.0, 6.4}, {4.6, 8.8}, {-4.6, 8.8}}));
    p.setPen(QPen(QColor(150, 200, 240), 0.9));
    p.drawLine(QPointF(-3.4, -6.0), QPointF(1.0, -6.0));  // a glint on the windscreen
    // Headlights at the nose, tail lights at the back: they show which end leads.
    p.setPen(QPen(kOutline, 0.6));
    p.setBrush(QColor(255, 240, 120));
    p.drawEllipse(QPointF(-3.5, -11.9), 1.9, 1.3);
    p.drawEllipse(QPointF(3.5, -11.9), 1.9, 1.3);
    p.setBrush(QColor(150, 10, 10));
    p.drawRect(QRectF(-5.4, 12.0, 2.4, 1.0));
    p.drawRect(QRectF(3.0, 12.0, 2.4, 1.0));
    return image;
}

// A walker with a backpack striding to the right, feet on the bottom rows.
QImage DrawWalkerRight(int side) {
    QImage image = BlankPicture(side);
    QPainter p(&image);
    BeginDrawing(p, image);
    const QColor trousers(64, 120, 220);
    const QColor shirt(255, 158, 28);
    const QColor skin(246, 204, 160);
    // Limbs behind the body first: the arm swinging forward, the arm swinging
    // back and the back leg, a shade darker than the near ones.
    StrokeOutlined(p, Polyline({{16.4, 11.0}, {19.4, 15.0}, {22.0, 16.4}}), skin.darker(108), 2.4);
    StrokeOutlined(p, Polyline({{15.0, 11.0}, {12.4, 15.4}, {11.0, 18.0}}), skin.darker(115), 2.4);
    StrokeOutlined(p, Polyline({{15.0, 18.0}, {12.6, 23.0}, {9.4, 27.6}, {11.8, 28.4}}),
                   trousers.darker(130), 3.2);
    // Backpack on the shoulders.
    p.setPen(OutlinePen());
    p.setBrush(QColor(40, 150, 80));
    p.drawRoundedRect(QRectF(9.4, 8.8, 4.8, 7.8), 1.6, 1.6);
    // Near leg and the body, leaning into the walk.
    StrokeOutlined(p, Polyline({{15.2, 18.0}, {18.6, 22.6}, {20.0, 27.6}, {23.6, 28.0}}), trousers,
                   3.2);
    StrokeOutlined(p, Polyline({{16.4, 10.0}, {15.2, 18.0}}), shirt, 5.2);
    // Head with a cap whose peak points ahead.
    p.setPen(OutlinePen());
    p.setBrush(skin);
    p.drawEllipse(QPointF(18.0, 5.4), 3.4, 3.6);
    p.setBrush(QColor(210, 40, 40));
    QPainterPath cap;
    cap.moveTo(14.6, 4.8);
    cap.quadTo(15.4, 1.2, 18.2, 1.4);
    cap.quadTo(21.2, 1.6, 21.4, 4.0);
    cap.lineTo(23.8, 4.4);
    cap.lineTo(21.2, 5.1);
    cap.closeSubpath();
    p.drawPath(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(19.9, 6.3), 0.6, 0.7);  // eye, on the side it looks to
    return image;
}

// A bicycle facing right (handlebar at the front), tyres on the bottom rows.
QImage DrawBicycleRight(int side) {
    QImage image = BlankPicture(side);
    QPainter p(&image);
    BeginDrawing(p, image);
    const QPointF rear(7.8, 23.4);
    const QPointF front(24.2, 23.4);
    const QPointF crank(15.2, 23.4);
    const QPointF seat(12.2, 14.6);
    const QPointF head(21.4, 15.0);
    constexpr double wheelRadius = 5.8;
    // Wheels: a dark tyre with a pale rim inside it.
    for (const QPointF& hub : {rear, front}) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kOutline, 2.8));
        p.drawEllipse(hub, wheelRadius, wheelRadius);
        p.setPen(QPen(QColor(220, 220, 226), 1.0));
        p.drawEllipse(hub, wheelRadius - 0.3, wheelRadius - 0.3);
        p.setPen(OutlinePen(0.9));
        p.setBrush(QColor(220, 220, 226));
        p.drawEllipse(hub, 1.1, 1.1);
    }
    // Frame: rear triangle, main triangle and fork.
    const QColor frame(30, 170, 230);
    QPainterPath tubes;
    tubes.moveTo(rear);
    tubes.lineTo(crank);
    tubes.lineTo(seat);
    tubes.lineTo(rear);
    tubes.moveTo(seat);
    tubes.lineTo(head);
    tubes.lineTo(crank);
    tubes.moveTo(head);
    tubes.lineTo(front);
    StrokeOutlined(p, tubes, frame, 1.8);
    // Stem and handlebar reaching forward, saddle on its post, pedal crank.
    StrokeOutlined(p, Polyline({head, {20.6, 11.4}, {23.4, 11.0}, {24.4, 12.6}}), frame, 1.3);
    StrokeOutlined(p, Polyline({seat, {11.6, 12.2}}), frame, 1.3);
    StrokeOutlined(p, Polyline({{9.4, 11.6}, {13.4, 11.6}}), QColor(70, 70, 76), 1.6);
    p.setPen(OutlinePen(0.9));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(crank, 1.7, 1.7);
    return image;
}

// A point of the grid as the pixel of a picture of that side that holds it.
QPoint PixelAt(int side, double x, double y) {
    const double pixels = side / kGrid;
    return {static_cast<int>(x * pixels), static_cast<int>(y * pixels)};
}

QPoint Mirrored(int side, QPoint hot, bool horizontally, bool vertically) {
    return {horizontally ? side - 1 - hot.x() : hot.x(), vertically ? side - 1 - hot.y() : hot.y()};
}

}  // namespace

std::vector<CursorDrawing> DrawDirectionCursors(int side) {
    // The car's centre is the point traced along the road; walker and bicycle
    // stand on it.
    const QImage car = DrawCar(side, 45.0);
    const QPoint carHot = PixelAt(side, 16.0, 16.0);
    const QImage walker = DrawWalkerRight(side);
    const QPoint walkerHot = PixelAt(side, 16.0, 29.0);
    const QImage bicycle = DrawBicycleRight(side);
    const QPoint bicycleHot = PixelAt(side, 16.0, 29.0);
    return {
        {"car_UpRight.cur", car, carHot},
        {"car_DownRight.cur", car.mirrored(false, true), Mirrored(side, carHot, false, true)},
        {"car_DownLeft.cur", car.mirrored(true, true), Mirrored(side, carHot, true, true)},
        {"car_UpLeft.cur", car.mirrored(true, false), Mirrored(side, carHot, true, false)},
        {"man_R.cur", walker, walkerHot},
        {"man_L.cur", walker.mirrored(true, false), Mirrored(side, walkerHot, true, false)},
        {"bike_R.cur", bicycle, bicycleHot},
        {"bike_L.cur", bicycle.mirrored(true, false), Mirrored(side, bicycleHot, true, false)},
    };
}

}  // namespace torvenik
