// How exactly the scale bar finder reads the bars of drawn maps: each style of bar at
// several lengths and at scale 1 and 2, with text and roads around it, clean and saved as
// a JPEG (quality 70) and read back. Prints one row per picture and exits 1 when a clean
// picture is off by any pixel or a JPEG one by more than one.
//   build/bench/scale_bar_accuracy [folder to save the pictures in]
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scalebar/scale_bar.h"

namespace {

using torvenik::FindScaleBar;
using torvenik::PictureView;
using torvenik::Point;

enum class Style { EndTicks, LabelledTicks, OpenBox, Segments, VerticalThick };

const char* StyleName(Style s) {
    switch (s) {
        case Style::EndTicks:
            return "line, end ticks";
        case Style::LabelledTicks:
            return "ticks, labels above";
        case Style::OpenBox:
            return "box open at top";
        case Style::Segments:
            return "black/white segments";
        case Style::VerticalThick:
            return "vertical, 4 px";
    }
    return "";
}

struct Drawn {
    QImage image;
    Point at;          // where the pointer rests
    int expected = 0;  // pixels between the end pixels' centres
};

// A map's paper with roads, a river and place names: what lies around a scale bar.
void DrawMapAround(QPainter& p, int w, int h, int scale, std::mt19937& rng) {
    p.fillRect(0, 0, w, h, QColor(0xF2, 0xEF, 0xE9));
    std::uniform_int_distribution<int> x(0, w), y(0, h);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(0xE8, 0x92, 0x3C), 3 * scale));
        p.drawLine(x(rng), y(rng), x(rng), y(rng));
    }
    p.setPen(QPen(QColor(0x8A, 0xB4, 0xF8), 5 * scale));
    p.drawLine(0, y(rng), w, y(rng));
    QFont font("IPAGothic");
    font.setPixelSize(12 * scale);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x33, 0x33));
    for (int i = 0; i < 10; ++i) p.drawText(x(rng), y(rng), QString::fromUtf8("駅前 Station"));
}

// The bar's box of white paper with the bar drawn on it. `frac` moves the whole bar by a
// fraction of a pixel (antialiased edges); `length` is in logical pixels.
Drawn DrawBar(Style style, int length, int scale, double frac, std::mt19937& rng) {
    const int w = 900, h = 900;
    Drawn out;
    out.image = QImage(w, h, QImage::Format_RGB32);
    QPainter p(&out.image);
    DrawMapAround(p, w, h, scale, rng);
    const double s = scale;
    const double L = length * s;  // the bar's ink spans [x0, x0 + L + 1) along it
    const double x0 = 120 + frac;
    const double y0 = 300 + frac;
    p.setRenderHint(QPainter::Antialiasing, frac != 0);
    p.setPen(Qt::NoPen);
    QFont font("IPAGothic");
    font.setPixelSize(11 * scale);
    p.setFont(font);
    // The bar's pieces make one shape, filled once: where they meet, an antialiased edge
    // is not inked twice.
    QPainterPath bar;
    QColor barColour = Qt::black;
    const auto ink = [&](double x, double y, double bw, double bh) {
        bar.addRect(QRectF(x, y, bw, bh));
    };
    const auto text = [&](double x, double y, const char* t) {
        p.setPen(Qt::black);
        p.drawText(QPointF(x, y), QString::fromUtf8(t));
        p.setPen(Qt::NoPen);
    };
    std::uniform_real_distribution<double> along(0.1, 0.9);
    const double a = along(rng);
    switch (style) {
        case Style::EndTicks: {
            p.fillRect(QRectF(x0 - 10 * s, y0 - 30 * s, L + 60 * s, 45 * s), Qt::white);
            const double t = 2 * s;
            ink(x0, y0, L + 1, t);
            ink(x0, y0 - 6 * s, 1 * s, 6 * s);
            ink(x0 + L + 1 - 1 * s, y0 - 6 * s, 1 * s, 6 * s);
            text(x0 + L + 1 + 4 * s, y0 + t, "200 m");
            text(x0, y0 - 10 * s, "Scale");
            out.at = {static_cast<int>(x0 + a * L), static_cast<int>(y0 + t / 2)};
            break;
        }
        case Style::LabelledTicks: {
            p.fillRect(QRectF(x0 - 20 * s, y0 - 35 * s, L + 60 * s, 50 * s), Qt::white);
            const double t = 3 * s;
            ink(x0, y0, L + 1, t);
            ink(x0, y0 - 8 * s, 2 * s, 8 * s);
            ink(x0 + L + 1 - 2 * s, y0 - 8 * s, 2 * s, 8 * s);
            text(x0 - 3 * s, y0 - 11 * s, "0");
            text(x0 + L - 20 * s, y0 - 11 * s, "1 km");
            text(x0 + L / 2, y0 + t + 14 * s, "1:25000");
            out.at = {static_cast<int>(x0 + a * L), static_cast<int>(y0 + 1 * s)};
            break;
        }
        case Style::OpenBox: {
            p.fillRect(QRectF(x0 - 5 * s, y0 - 20 * s, L + 20 * s, 30 * s),
                       QColor(255, 255, 255, 204));
            barColour = QColor(0x77, 0x77, 0x77);
            const double t = 2 * s;
            ink(x0, y0, L + 1, t);
            ink(x0, y0 - 16 * s, t, 16 * s);
            ink(x0 + L + 1 - t, y0 - 16 * s, t, 16 * s);
            text(x0 + 5 * s, y0 - 4 * s, "300 m");
            out.at = {static_cast<int>(x0 + a * L), static_cast<int>(y0 + t - 1)};
            break;
        }
        case Style::Segments: {
            p.fillRect(QRectF(x0 - 20 * s, y0 - 30 * s, L + 70 * s, 50 * s), Qt::white);
            const double t = 1 * s, bh = 6 * s;
            ink(x0, y0, L + 1, t);
            ink(x0, y0 + bh - t, L + 1, t);
            ink(x0, y0, t, bh);
            ink(x0 + L + 1 - t, y0, t, bh);
            const int segments = 4;
            for (int i = 0; i < segments; i += 2) {
                ink(x0 + i * (L + 1) / segments, y0, (L + 1) / segments, bh);
            }
            text(x0 - 3 * s, y0 - 4 * s, "0");
            text(x0 + L / 2 - 3 * s, y0 - 4 * s, "1");
            text(x0 + L - 3 * s, y0 - 4 * s, "2");
            text(x0 + L + 1 + 5 * s, y0 + bh, "km");
            // The pointer inside a white segment, beside the outline.
            out.at = {static_cast<int>(x0 + 1.5 * (L + 1) / segments),
                      static_cast<int>(y0 + bh / 2)};
            break;
        }
        case Style::VerticalThick: {
            const double t = 4 * s;
            const double top = 120 + frac;
            p.fillRect(QRectF(x0 - 30 * s, top - 20 * s, 80 * s, L + 40 * s), Qt::white);
            ink(x0, top, t, L + 1);
            ink(x0 - 5 * s, top, t + 10 * s, 1 * s);
            ink(x0 - 5 * s, top + L + 1 - 1 * s, t + 10 * s, 1 * s);
            text(x0 + 10 * s, top + 10 * s, "5 km");
            out.at = {static_cast<int>(x0 + t / 2), static_cast<int>(top + a * L)};
            break;
        }
    }
    bar.setFillRule(Qt::WindingFill);
    p.fillPath(bar.simplified(), barColour);
    out.expected = static_cast<int>(std::lround(L));
    return out;
}

QImage Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 70);
    QImage back;
    back.loadFromData(bytes, "JPG");
    return back.convertToFormat(QImage::Format_RGB32);
}

// The pixels found, or -1 when nothing bar-like was found.
int Found(const QImage& image, Point at) {
    const PictureView view{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(),
                           image.height(), static_cast<int32_t>(image.bytesPerLine() / 4)};
    const auto bar = FindScaleBar(view, at);
    return bar ? bar->Pixels() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString saveIn = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::mt19937 rng(36);
    struct Variant {
        int length, scale;
        double frac;
    };
    const std::vector<Variant> variants = {{50, 1, 0},  {137, 1, 0.3}, {300, 1, 0},
                                           {100, 2, 0}, {213, 2, 0.7}, {300, 2, 0.2}};
    const Style styles[] = {Style::EndTicks, Style::LabelledTicks, Style::OpenBox, Style::Segments,
                            Style::VerticalThick};
    int pictures = 0, cleanExact = 0, jpegWithinOne = 0;
    std::printf("| style | length | scale | antialiased | expected | clean | JPEG |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Style style : styles) {
        for (const Variant& v : variants) {
            const Drawn d = DrawBar(style, v.length, v.scale, v.frac, rng);
            const QImage jpeg = Jpeg(d.image);
            const int clean = Found(d.image, d.at);
            const int lossy = Found(jpeg, d.at);
            ++pictures;
            if (clean == d.expected) ++cleanExact;
            if (lossy >= 0 && std::abs(lossy - d.expected) <= 1) ++jpegWithinOne;
            std::printf("| %s | %d | %d | %s | %d | %d | %d |\n", StyleName(style), v.length,
                        v.scale, v.frac != 0 ? "yes" : "no", d.expected, clean, lossy);
            if (!saveIn.isEmpty()) {
                const QString name = QString("%1/bar_%2_%3_%4")
                                         .arg(saveIn)
                                         .arg(static_cast<int>(style))
                                         .arg(v.length)
                                         .arg(v.scale);
                d.image.save(name + ".png");
                jpeg.save(name + ".jpg", "JPG", 95);
            }
        }
    }
    std::printf("\n%d pictures: clean exact %d/%d, JPEG within 1 px %d/%d\n", pictures, cleanExact,
                pictures, jpegWithinOne, pictures);
    return cleanExact == pictures && jpegWithinOne == pictures ? 0 : 1;
}
