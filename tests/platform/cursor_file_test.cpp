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
#include "temp_folder.h"

namespace torvenik {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

const std::vector<std::string> kCursorFiles = {
    "car_UpRight.cur", "car_DownRight.cur", "car_DownLeft.cur", "car_UpLeft.cur",
    "man_R.cur",       "man_L.cur",         "bike_R.cur",       "bike_L.cur"};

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

TEST(CursorFile, MissingOrMalformedFilesGiveNothing) {
    TempFolder dir;
    const std::string good = Bytes(EncodeCursorFile(Sample()));
    std::string wrongType = good;
    wrongType[2] = 3;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.cur", ""},
        {"text.cur", "[Speed]\r\nIppan=40\r\n"},
        {"short.cur", good.substr(0, 10)},
        {"cut.cur", good.substr(0, 60)},
        {"type3.cur", wrongType},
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
        const auto fresh = ReadCursorFile(QString::fromStdString(dir.File(name)));
        const auto stored = ReadCursorFile(QString::fromStdString(committedPath));
        ASSERT_TRUE(fresh.has_value() && stored.has_value()) << name;
        EXPECT_EQ(fresh->hotSpot, stored->hotSpot) << name;
        ASSERT_EQ(fresh->picture.size(), stored->picture.size()) << name;
        EXPECT_LE(LargestChannelDifference(fresh->picture, stored->picture), 6)
            << name << ": run make_cursors and commit Data/";
        EXPECT_EQ(ReadAll(std::string(TORVENIK_BUILD_DATA_DIR) + "/" + name), committed) << name;
    }
}

CursorFile Load(const std::string& name) {
    const auto file =
        ReadCursorFile(QString::fromStdString(std::string(TORVENIK_SOURCE_DATA_DIR) + "/" + name));
    EXPECT_TRUE(file.has_value()) << name;
    return file.value_or(CursorFile{});
}

TEST(DirectionCursorFiles, AreThirtyTwoSquareShapesWithTheHotSpotOnThem) {
    for (const std::string& name : kCursorFiles) {
        const CursorFile file = Load(name);
        ASSERT_EQ(file.picture.size(), QSize(32, 32)) << name;
        int clear = 0;
        QRect shape;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int alpha = qAlpha(file.picture.pixel(x, y));
                if (alpha == 0) ++clear;
                if (alpha == 255) shape |= QRect(x, y, 1, 1);
            }
        }
        // A see-through background round a solid figure that the hot spot lies on.
        EXPECT_GT(clear, 32 * 32 / 4) << name;
        EXPECT_GT(shape.width(), 16) << name;
        EXPECT_GT(shape.height(), 16) << name;
        EXPECT_TRUE(shape.contains(file.hotSpot))
            << name << " hot spot " << file.hotSpot.x() << "," << file.hotSpot.y();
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
    for (const auto& c : cases) {
        const CursorFile original = Load(c.original);
        const CursorFile mirror = Load(c.mirror);
        EXPECT_EQ(original.picture.mirrored(c.horizontally, c.vertically), mirror.picture)
            << c.mirror;
        const QPoint hot = original.hotSpot;
        EXPECT_EQ(mirror.hotSpot, QPoint(c.horizontally ? 31 - hot.x() : hot.x(),
                                         c.vertically ? 31 - hot.y() : hot.y()))
            << c.mirror;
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
    for (const auto& c : cases) {
        const QImage picture = Load(c.name).picture.convertToFormat(QImage::Format_ARGB32);
        QPointF body;
        QPointF lights;
        int bodyCount = 0;
        int lightCount = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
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
        ASSERT_GT(lightCount, 0) << c.name;
        const QPointF ahead = lights / lightCount - body / bodyCount;
        EXPECT_GT(ahead.x() * c.dx, 3.0) << c.name;
        EXPECT_GT(ahead.y() * c.dy, 3.0) << c.name;
    }
}

}  // namespace
}  // namespace torvenik
