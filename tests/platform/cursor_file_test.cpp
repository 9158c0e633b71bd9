// The direction cursor files: what the generator writes, how the program reads
// it back, and the eight pictures committed in Data/.
#include "platform/x11/cursor_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cur_writer.h"
#include "cursor_drawings.h"
#include "temp_folder.h"

namespace torvenik {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

const std::vector<std::string> kCursorFiles = {
    "car_UpRight.cur", "car_DownRight.cur", "car_DownLeft.cur", "car_UpLeft.cur",
    "man_R.cur",       "man_L.cur",         "bike_R.cur",       "bike_L.cur"};
// The sides each file holds, as the generator draws them.
const auto& kSides = kDrawnSides;

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

int U16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Five by three with every alpha from clear to opaque, so a flipped row order,
// swapped channels or a lost alpha shows.
CursorBitmap Sample() {
    CursorBitmap b;
    b.width = 5;
    b.height = 3;
    b.hotX = 4;
    b.hotY = 1;
    b.argb = {0x00000000, 0xFF112233, 0x80FF0000, 0xFF00FF00, 0x400000FF,
              0xFFFFFFFF, 0xC0336699, 0x00000000, 0xFF000000, 0xFFABCDEF,
              0x20FFFFFF, 0xFF808080, 0xFF010203, 0x7F7F7F7F, 0xFFFF8800};
    return b;
}

QImage ImageOf(const CursorBitmap& b) {
    QImage image(b.width, b.height, QImage::Format_ARGB32);
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x)
            image.setPixel(x, y, b.argb[std::size_t(y * b.width + x)]);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(CursorFile, WhatTheGeneratorWritesReadsBackPixelForPixel) {
    TempFolder dir;
    const CursorBitmap sample = Sample();
    const std::string bytes = Bytes(EncodeCursorFile(sample));
    // A cursor resource, with the hot spot where readers look for it.
    EXPECT_EQ(U16(bytes, 2), 2);
    EXPECT_EQ(U16(bytes, 10), 4);
    EXPECT_EQ(U16(bytes, 12), 1);
    WriteAll(dir.File("sample.cur"), bytes);

    const auto read = ReadCursorFile(QString::fromStdString(dir.File("sample.cur")));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->picture, ImageOf(sample));
    EXPECT_EQ(read->hotSpot, QPoint(4, 1));
}

TEST(CursorFile, AnIconHasItsHotSpotInTheCentre) {
    TempFolder dir;
    std::string bytes = Bytes(EncodeCursorFile(Sample()));
    bytes[2] = 1;                          // an icon resource...
    bytes.replace(10, 4, "\1\0\40\0", 4);  // ...keeps planes and bit count there
    WriteAll(dir.File("sample.ico"), bytes);
    const auto read = ReadCursorFile(QString::fromStdString(dir.File("sample.ico")));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->hotSpot, QPoint(2, 1));
}

TEST(CursorFile, HotSpotBeyondThePictureIsHeldInside) {
    TempFolder dir;
    std::string bytes = Bytes(EncodeCursorFile(Sample()));
    bytes.replace(10, 4, "\x40\0\x40\0", 4);  // (64, 64) on a 5x3 picture
    WriteAll(dir.File("far.cur"), bytes);
    const auto read = ReadCursorFile(QString::fromStdString(dir.File("far.cur")));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->hotSpot, QPoint(4, 2));
}

// Three pictures of different sides, each with its own hot spot and colour, stored out of
// order: the reader takes the one nearest the wanted side, with that picture's hot spot.
TEST(CursorFile, OfSeveralPicturesTheOneNearestTheWantedSideIsRead) {
    const auto square = [](int side, QRgb colour, int hot) {
        CursorBitmap b;
        b.width = side;
        b.height = side;
        b.hotX = hot;
        b.hotY = side - 1 - hot;
        b.argb.assign(static_cast<std::size_t>(side * side), colour);
        return b;
    };
    TempFolder dir;
    WriteAll(dir.File("three.cur"),
             Bytes(EncodeCursorFile({square(16, 0xFFFF0000, 3), square(8, 0xFF00FF00, 1),
                                     square(24, 0xFF0000FF, 20)})));
    const struct {
        int wanted;
        int side;
        QRgb colour;
        QPoint hot;
    } cases[] = {
        {0, 16, 0xFFFF0000, {3, 12}},  // no side wanted: the first picture
        {16, 16, 0xFFFF0000, {3, 12}},  {8, 8, 0xFF00FF00, {1, 6}},
        {1, 8, 0xFF00FF00, {1, 6}},     {12, 8, 0xFF00FF00, {1, 6}},  // a tie: the smaller
        {13, 16, 0xFFFF0000, {3, 12}},  {21, 24, 0xFF0000FF, {20, 3}},
        {200, 24, 0xFF0000FF, {20, 3}},  // the largest, not stretched
    };
    for (const auto& c : cases) {
        const auto read = ReadCursorFile(QString::fromStdString(dir.File("three.cur")), c.wanted);
        ASSERT_TRUE(read.has_value()) << c.wanted;
        EXPECT_EQ(read->picture.size(), QSize(c.side, c.side)) << c.wanted;
        EXPECT_EQ(read->picture.pixel(c.side / 2, c.side / 2), c.colour) << c.wanted;
        EXPECT_EQ(read->hotSpot, c.hot) << c.wanted;
    }
}

TEST(CursorFile, MissingOrMalformedFilesGiveNothing) {
    TempFolder dir;
    const std::string good = Bytes(EncodeCursorFile(Sample()));
    std::string wrongType = good;
    wrongType[2] = 3;
    std::string noPictures = good;
    noPictures[4] = 0;
    std::string countedPast = good;  // more entries than the file has bytes
    countedPast[4] = 60;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.cur", ""},
        {"text.cur", "[Speed]\r\nIppan=40\r\n"},
        {"short.cur", good.substr(0, 10)},
        {"cut.cur", good.substr(0, 60)},
        {"type3.cur", wrongType},
        {"no_pictures.cur", noPictures},
        {"sixty.cur", countedPast},
    };
    for (const auto& c : cases) {
        WriteAll(dir.File(c.name), c.bytes);
        EXPECT_FALSE(ReadCursorFile(QString::fromStdString(dir.File(c.name))).has_value())
            << c.name;
    }
    EXPECT_FALSE(ReadCursorFile(QString::fromStdString(dir.File("none.cur"))).has_value());
    EXPECT_FALSE(ReadCursorFile(QString::fromStdString(dir.path().string())).has_value());
}

// QPainter's anti-aliasing takes a different SIMD path on different processors, so a fresh
// drawing may differ from the committed one by a step or two in the edge pixels' colour and
// alpha. The drawings must match to that tolerance; size and hot spot exactly.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                          qAlpha(p) - qAlpha(q)}) {
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    return largest;
}

TEST(DirectionCursorFiles, CommittedFilesAreTheGeneratorsOutputAndAreCopiedBesideTheProgram) {
    TempFolder dir;
    ASSERT_EQ(QProcess::execute(MAKE_CURSORS_PATH, {QString::fromStdString(dir.path().string())}),
              0);
    for (const std::string& name : kCursorFiles) {
        const std::string committedPath = std::string(TORVENIK_SOURCE_DATA_DIR) + "/" + name;
        const std::string committed = ReadAll(committedPath);
        EXPECT_FALSE(committed.empty()) << name;
        for (const int side : kSides) {
            SCOPED_TRACE(name + " at " + std::to_string(side));
            const auto fresh = ReadCursorFile(QString::fromStdString(dir.File(name)), side);
            const auto stored = ReadCursorFile(QString::fromStdString(committedPath), side);
            ASSERT_TRUE(fresh.has_value() && stored.has_value());
            EXPECT_EQ(fresh->hotSpot, stored->hotSpot);
            ASSERT_EQ(fresh->picture.size(), stored->picture.size());
            EXPECT_LE(LargestChannelDifference(fresh->picture, stored->picture), 6)
                << "run make_cursors and commit Data/";
        }
        EXPECT_EQ(ReadAll(std::string(TORVENIK_BUILD_DATA_DIR) + "/" + name), committed) << name;
    }
}

// side 0: the file's first picture.
CursorFile Load(const std::string& name, int side = 0) {
    const auto file = ReadCursorFile(
        QString::fromStdString(std::string(TORVENIK_SOURCE_DATA_DIR) + "/" + name), side);
    EXPECT_TRUE(file.has_value()) << name;
    return file.value_or(CursorFile{});
}

TEST(DirectionCursorFiles, AreSquareShapesAtEverySideWithTheHotSpotOnThem) {
    for (const std::string& name : kCursorFiles) {
        // The first picture is the plain 32 a reader that knows one picture shows.
        EXPECT_EQ(Load(name).picture.size(), QSize(32, 32)) << name;
        for (const int side : kSides) {
            SCOPED_TRACE(name + " at " + std::to_string(side));
            const CursorFile file = Load(name, side);
            ASSERT_EQ(file.picture.size(), QSize(side, side));
            int clear = 0;
            QRect shape;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const int alpha = qAlpha(file.picture.pixel(x, y));
                    if (alpha == 0) ++clear;
                    if (alpha == 255) shape |= QRect(x, y, 1, 1);
                }
            }
            // A see-through background round a solid figure that the hot spot lies on.
            EXPECT_GT(clear, side * side / 4);
            EXPECT_GT(shape.width(), side / 2);
            EXPECT_GT(shape.height(), side / 2);
            EXPECT_TRUE(shape.contains(file.hotSpot))
                << "hot spot " << file.hotSpot.x() << "," << file.hotSpot.y();
        }
    }
}

// Every side is the same figure drawn again, not the 32 one enlarged: the hot spot stands
// on the same point of it, the figure fills the same share of the picture, and its soft
// edge stays about one pixel wide, so the number of edge pixels grows with the side and
// not with its square (an enlarged picture's edges widen with it, each pixel becoming a
// block of equal pixels).
TEST(DirectionCursorFiles, EachSideIsDrawnForItselfWithTheHotSpotInPlace) {
    const auto measure = [](const QImage& picture) {
        struct {
            int solid = 0;
            int edge = 0;
        } m;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = qAlpha(picture.pixel(x, y));
                if (alpha == 255) ++m.solid;
                if (alpha > 0 && alpha < 255) ++m.edge;
            }
        }
        return m;
    };
    for (const std::string& name : kCursorFiles) {
        const CursorFile plain = Load(name, 32);
        const auto plainMeasure = measure(plain.picture);
        for (const int side : kSides) {
            if (side == 32) continue;
            SCOPED_TRACE(name + " at " + std::to_string(side));
            const CursorFile file = Load(name, side);
            const double ratio = side / 32.0;
            EXPECT_NEAR(file.hotSpot.x(), plain.hotSpot.x() * ratio, ratio);
            EXPECT_NEAR(file.hotSpot.y(), plain.hotSpot.y() * ratio, ratio);
            const auto m = measure(file.picture);
            const double solidShare = double(m.solid) / (side * side);
            const double plainSolidShare = double(plainMeasure.solid) / (32 * 32);
            EXPECT_NEAR(solidShare, plainSolidShare, 0.25 * plainSolidShare);
            EXPECT_LT(m.edge, plainMeasure.edge * ratio * 1.25)
                << m.edge << " edge pixels against " << plainMeasure.edge << " at 32";
            // No picture is the plain one with each pixel made a block.
            if (side % 32 == 0) {
                const QImage enlarged =
                    plain.picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                EXPECT_GT(LargestChannelDifference(file.picture, enlarged), 64);
            }
        }
    }
}

// The left-hand and downward pictures are mirrors of the first: a file given
// the wrong name (a car facing the wrong way) breaks the relation.
TEST(DirectionCursorFiles, LeftAndDownwardPicturesMirrorTheFirstOnes) {
    const struct {
        const char* original;
        const char* mirror;
        bool horizontally;
        bool vertically;
    } cases[] = {
        {"car_UpRight.cur", "car_UpLeft.cur", true, false},
        {"car_UpRight.cur", "car_DownRight.cur", false, true},
        {"car_UpRight.cur", "car_DownLeft.cur", true, true},
        {"man_R.cur", "man_L.cur", true, false},
        {"bike_R.cur", "bike_L.cur", true, false},
    };
    for (const int side : kSides) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.mirror) + " at " + std::to_string(side));
            const CursorFile original = Load(c.original, side);
            const CursorFile mirror = Load(c.mirror, side);
            EXPECT_EQ(original.picture.mirrored(c.horizontally, c.vertically), mirror.picture);
            const QPoint hot = original.hotSpot;
            EXPECT_EQ(mirror.hotSpot, QPoint(c.horizontally ? side - 1 - hot.x() : hot.x(),
                                             c.vertically ? side - 1 - hot.y() : hot.y()));
        }
    }
}

// The headlights (the only yellow) lie ahead of the car's middle in the file's
// direction.
TEST(DirectionCursorFiles, EachCarHeadsTheWayItsNameSays) {
    const struct {
        const char* name;
        int dx;
        int dy;
    } cases[] = {{"car_UpRight.cur", 1, -1},
                 {"car_DownRight.cur", 1, 1},
                 {"car_DownLeft.cur", -1, 1},
                 {"car_UpLeft.cur", -1, -1}};
    for (const int side : kSides) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(side));
            const QImage picture =
                Load(c.name, side).picture.convertToFormat(QImage::Format_ARGB32);
            QPointF body;
            QPointF lights;
            int bodyCount = 0;
            int lightCount = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    if (qAlpha(p) < 255) continue;
                    body += QPointF(x, y);
                    ++bodyCount;
                    if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 160) {
                        lights += QPointF(x, y);
                        ++lightCount;
                    }
                }
            }
            ASSERT_GT(lightCount, 0);
            const QPointF ahead = lights / lightCount - body / bodyCount;
            EXPECT_GT(ahead.x() * c.dx, 3.0 * side / 32);
            EXPECT_GT(ahead.y() * c.dy, 3.0 * side / 32);
        }
    }
}

}  // namespace
}  // namespace torvenik
