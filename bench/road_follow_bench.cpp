// Following a road on a picture: accuracy on roads of known length drawn for the purpose,
// beside the same roads traced by a simulated hand, then the speed of the path tree and
// of one preview. Run: build/bench/road_follow_bench (the table first, then the timings).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/measure_engine.h"
#include "road_pictures.h"
#include "trace/road_finder.h"

#ifdef TORVENIK_BENCH_JPEG
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#endif

namespace torvenik {
namespace {

using roads::Line;
using roads::RoadStyle;
using roads::XY;

using roads::kPi;
using roads::PixelAt;

// A map's ground: land, a park, a river, and a few other roads in the road's colour and
// in others (what the finder must not wander onto).
OwnedPicture Ground(int w, int h, uint32_t land) {
    OwnedPicture picture(w, h, 0xFF000000u | land);
    for (int y = h / 8; y < h / 3; ++y)
        for (int x = w * 5 / 8; x < w * 7 / 8; ++x) picture.At(x, y) = 0xFFC8E6B4u;    // park
    roads::DrawRoad(picture, roads::Wave({0, h * 0.85}, w, 12, 1.3), {22, 0xAAD3DF});  // river
    return picture;
}

struct BenchRoad {
    std::string name;
    OwnedPicture picture;
    Line line;
    double width = 6;
    double s0 = 0, s1 = 0;  // the stretch measured, by arc length along the line
};

#ifdef TORVENIK_BENCH_JPEG
// The picture as a JPEG of quality 70 read back: what a screenshot of a scanned map or a
// photo of a paper map gives.
void ThroughJpeg(OwnedPicture& picture) {
    QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                 picture.height, picture.width * 4, QImage::Format_RGB32);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 70);
    QImage back = QImage::fromData(buffer.data(), "JPEG").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(back.constScanLine(y)), picture.width,
                    &picture.At(0, y));
}
#endif

std::vector<BenchRoad> Roads() {
    std::vector<BenchRoad> all;
    const int w = 1000, h = 700;
    const auto add = [&](std::string name, uint32_t land, Line line, RoadStyle style,
                         double margin = 20) {
        BenchRoad road{std::move(name), Ground(w, h, land), std::move(line), style.width};
        roads::DrawRoad(road.picture, road.line, style);
        road.s0 = margin;
        road.s1 = roads::LineLength(road.line) - margin;
        all.push_back(std::move(road));
        return &all.back();
    };
    const RoadStyle white{8, 0xFFFFFF, 1.5, 0x9A9A9A};
    const RoadStyle yellow{10, 0xF7D774, 1.5, 0xB89A3A};
    const uint32_t land = 0xF2EFE9;

    add("straight, 3 degrees", land,
        roads::Straight({30, 300}, {970, 300 + 940 * std::tan(3 * kPi / 180)}), white);
    add("diagonal 45 degrees, 4 px", 0xFFFFFF, roads::Straight({60.5, 20.5}, {700.5, 660.5}),
        {4, 0x202020});
    add("22.5 degrees, 3 px antialiased", 0xFAF6EC,
        roads::Straight({30, 100}, {970, 100 + 940 * std::tan(22.5 * kPi / 180)}), {3, 0xC03030});
    add("circle r 250", land, roads::Arc({500, 340}, 250, 0.0, 2 * kPi - 0.1), yellow, 0);
    add("S-curves", land, roads::Wave({40, 330}, 920, 160, 2.5), {5, 0xD04040});
    {
        // Three hairpins up a hillside, radius 30.
        std::vector<Line> parts;
        for (int i = 0; i < 3; ++i) {
            parts.push_back(roads::Straight({0, 0}, {i % 2 ? -700.0 : 700.0, 0}));
            parts.push_back(i % 2 ? roads::Arc({0, 0}, 45, -kPi / 2, -3 * kPi / 2)
                                  : roads::Arc({0, 0}, 45, -kPi / 2, kPi / 2));
        }
        Line line = roads::Join(parts);
        for (XY& p : line) p.x += 140, p.y += 120;
        add("three hairpins, r 45", 0xE4EDD4, line, {7, 0xFFFFFF, 1.5, 0x8C8C8C});
    }
    add("spiral, 3 turns", land, roads::Spiral({500, 350}, 60, 320, 3), {4, 0x303030});
    {
        BenchRoad* r = add("crossings", land, roads::Wave({30, 360}, 940, 60, 1), white);
        for (int x = 120; x < 1000; x += 170)
            roads::DrawRoad(r->picture, roads::Straight({x - 40.0, 0}, {x + 40.0, 699}), white);
        roads::DrawRoad(r->picture, r->line, {8, 0xFFFFFF});  // the crossings' fill joined
    }
    {
        BenchRoad* r = add("parallel road 6 px away", land, roads::Wave({30, 300}, 940, 90, 1.5),
                           {4, 0x505050});
        Line beside = r->line;
        for (XY& p : beside) p.y += 10;  // 4 px road, a 6 px gap, another 4 px road
        roads::DrawRoad(r->picture, beside, {4, 0x505050});
    }
    {
        BenchRoad* r = add("labels over the road", land, roads::Wave({30, 360}, 940, 120, 1.2),
                           {12, 0xFFFFFF, 1.5, 0x9A9A9A});
        for (double s = 150; s < roads::LineLength(r->line) - 100; s += 260)
            roads::DrawLabel(r->picture, roads::PointAt(r->line, s), 4, 11, 0x333333);
    }
    add("dashed track", 0xFFFFFF, roads::Arc({500, 820}, 600, -kPi * 0.78, -kPi * 0.22),
        {3, 0x6A4A2A, 0, 0, 6}, 13);
    add("2 px antialiased curve", 0xFBF7EE, roads::Wave({40, 350}, 920, 200, 0.8), {2, 0x2050C0});
    add("14 px wide road", land, roads::Arc({500, 760}, 520, -kPi * 0.8, -kPi * 0.2),
        {14, 0xFBC98A, 1.5, 0xC08040});
    {
        BenchRoad* r = add("JPEG 70, casing and labels", land,
                           roads::Wave({40, 340}, 920, 150, 1.7), {6, 0xFFFFFF, 1.5, 0x9A9A9A});
        for (double s = 200; s < roads::LineLength(r->line) - 100; s += 300)
            roads::DrawLabel(r->picture, roads::PointAt(r->line, s), 3, 10, 0x404040);
#ifdef TORVENIK_BENCH_JPEG
        ThroughJpeg(r->picture);
#else
        r->name += " (grain: no JPEG writer)";
        roads::AddNoise(r->picture, 10, 3);
#endif
    }
    {
        BenchRoad* r = add("scanned red line, JPEG 70", 0xF4ECD8,
                           roads::Wave({40, 300}, 920, 220, 1.1), {3, 0xC02828});
        roads::AddNoise(r->picture, 8, 5);
#ifdef TORVENIK_BENCH_JPEG
        ThroughJpeg(r->picture);
#endif
    }
    return all;
}

struct Followed {
    double pixels = 0;
    int waypoints = 0;
    bool gaveUp = false;
};

// A user following the road: the pointer moves along it in small steps; where the
// preview leaves the road (or falls back to the straight segment) the user goes back to
// the last place it was right and clicks a waypoint there.
Followed FollowLikeAUser(RoadFinder& finder, const BenchRoad& road,
                         const roads::LineDistance& truth) {
    constexpr double kStep = 8;
    const double tolerance = road.width / 2 + 3;
    const auto onRoad = [&](const RoadLeg& leg) {
        if (leg.straight) return false;
        for (Point p : leg.points) {
            if (!road.picture.View().Contains(p)) return false;
            if (truth.distance[static_cast<size_t>(p.y) * road.picture.width + p.x] > tolerance)
                return false;
        }
        return true;
    };
    Followed f;
    finder.SetPicture(road.picture.View());
    const Point start = PixelAt(roads::PointAt(road.line, road.s0));
    finder.TakeColoursAt(start);
    finder.FixAt(start);
    double fixed = road.s0, good = road.s0;
    RoadLeg goodLeg;
    for (double s = road.s0 + kStep;; s += kStep) {
        const bool last = s >= road.s1;
        if (last) s = road.s1;
        RoadLeg leg = finder.LegTo(PixelAt(roads::PointAt(road.line, s)));
        if (onRoad(leg)) {
            good = s;
            goodLeg = std::move(leg);
            if (last) break;
            continue;
        }
        if (good == fixed) {  // not even one step follows: the straight segment it is
            f.gaveUp = true;
            good = s;
            goodLeg = std::move(leg);
            if (last) break;
        }
        f.pixels += goodLeg.pixels;
        finder.FixAt(PixelAt(roads::PointAt(road.line, good)));
        ++f.waypoints;
        fixed = good;
        s = good;
    }
    f.pixels += goodLeg.pixels;
    return f;
}

// The same stretch traced by hand: the pointer along the road at 300 px/s, off its middle
// by up to 2 px either way at each tick (a hand's tremor, faster than the ticks), read
// every tick and summed as the engine sums a traced road.
double TraceByHand(const BenchRoad& road) {
    constexpr double kSpeed = 300;  // px/s
    const double dt = kTickPeriodMs / 1000.0;
    Extended pixels = 0;
    uint32_t seed = 12345;
    Point last = PixelAt(roads::PointAt(road.line, road.s0));
    for (double t = dt;; t += dt) {
        const double s = std::min(road.s0 + kSpeed * t, road.s1);
        const XY a = roads::PointAt(road.line, std::max(road.s0, s - 1));
        const XY b = roads::PointAt(road.line, std::min(road.s1, s + 1));
        const double len = std::max(1e-9, std::hypot(b.x - a.x, b.y - a.y));
        seed = seed * 1664525u + 1013904223u;
        const double wobble = s >= road.s1 ? 0 : 2.0 * ((seed >> 8) / 8388608.0 - 1);
        const XY c = roads::PointAt(road.line, s);
        const Point p =
            PixelAt({c.x - (b.y - a.y) / len * wobble, c.y + (b.x - a.x) / len * wobble});
        pixels += PixelDistance(last, p);
        last = p;
        if (s >= road.s1) break;
    }
    return static_cast<double>(pixels);
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrintAccuracyTable() {
    std::printf("%-34s %9s %9s %8s %5s %8s %8s\n", "road", "true px", "followed", "error", "wayp",
                "hand err", "tree ms");
    double sumError = 0, worst = 0;
    int count = 0;
    for (const BenchRoad& road : Roads()) {
        const roads::LineDistance truth = roads::DistanceToLine(
            road.picture.width, road.picture.height, road.line, road.width / 2 + 8);
        RoadFinder finder;
        // The tree's time: the road's colour, the prices and the whole tree from the start.
        const auto t0 = std::chrono::steady_clock::now();
        finder.SetPicture(road.picture.View());
        const Point start = PixelAt(roads::PointAt(road.line, road.s0));
        finder.TakeColoursAt(start);
        finder.FixAt(start);
        finder.GrowWholeTree();
        const double treeMs = Ms(std::chrono::steady_clock::now() - t0);

        const Followed f = FollowLikeAUser(finder, road, truth);
        const double length = road.s1 - road.s0;
        const double error = (f.pixels / length - 1) * 100;
        const double hand = (TraceByHand(road) / length - 1) * 100;
        std::printf("%-34s %9.1f %9.1f %+7.2f%% %5d %+7.2f%% %8.1f%s\n", road.name.c_str(), length,
                    f.pixels, error, f.waypoints, hand, treeMs, f.gaveUp ? "  (straight leg)" : "");
        sumError += std::fabs(error);
        worst = std::max(worst, std::fabs(error));
        ++count;
    }
    std::printf(
        "mean |error| %.3f %%, worst %.3f %% over %d roads (targets: mean <= 0.3 %%, each <= 1 "
        "%%)\n\n",
        sumError / count, worst, count);
}

// A town: a grid of streets, some curved, main roads with casing, parks, a river, labels;
// at scale 2 everything twice as large.
OwnedPicture Town(int w, int h, int scale) {
    OwnedPicture picture = Ground(w, h, 0xF2EFE9);
    const double s = scale;
    for (int i = 0; i * 90 * s < w; ++i)
        roads::DrawRoad(picture, roads::Straight({i * 90 * s + 20, 0}, {i * 90 * s - 20, h - 1.0}),
                        {3 * s, 0xFFFFFF, s, 0xB0B0B0});
    for (int j = 0; j * 110 * s < h; ++j)
        roads::DrawRoad(picture, roads::Wave({0, j * 110 * s + 40}, w, 15 * s, 2),
                        {3 * s, 0xFFFFFF, s, 0xB0B0B0});
    roads::DrawRoad(picture, roads::Wave({0, h * 0.45}, w, h * 0.3, 1.2),
                    {7 * s, 0xF7D774, 1.5 * s, 0xB89A3A});
    for (int k = 0; k < 12; ++k)
        roads::DrawLabel(picture, {w * (k + 0.5) / 12, h * 0.3}, 4, static_cast<int>(11 * s),
                         0x333333);
    return picture;
}

// A point on a street of the town's grid, away from the main road.
Point OnAStreet(int h, int scale) {
    const double y = h * 0.7;
    const double s = scale;
    return PixelAt(
        roads::PointAt(roads::Straight({5 * 90 * s + 20, 0}, {5 * 90 * s - 20, h - 1.0}), y));
}

// From a point on the main road (a colour of its own), or on a street of the grid, whose
// colour runs all over the town: the most the tree can cover.
void TreeFromAPoint(benchmark::State& state, int w, int h, int scale, bool street) {
    const OwnedPicture town = Town(w, h, scale);
    const Point start =
        street ? OnAStreet(h, scale)
               : PixelAt(roads::PointAt(roads::Wave({0, h * 0.45}, w, h * 0.3, 1.2), w * 0.3));
    RoadFinder finder;
    for (auto _ : state) {
        finder.SetPicture(town.View());
        finder.TakeColoursAt(start);
        finder.FixAt(start);
        finder.GrowWholeTree();
    }
}
BENCHMARK_CAPTURE(TreeFromAPoint, 1920x1080 main road, 1920, 1080, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TreeFromAPoint, 1920x1080 street grid, 1920, 1080, 1, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TreeFromAPoint, 3840x2160 main road, 3840, 2160, 2, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TreeFromAPoint, 3840x2160 street grid, 3840, 2160, 2, true)
    ->Unit(benchmark::kMillisecond);

// One pointer motion once the tree is grown: the path read back and its smoothed length,
// across the screen along the main road.
void PreviewPerMotion(benchmark::State& state) {
    const int w = 1920, h = 1080;
    const OwnedPicture town = Town(w, h, 1);
    const Line main = roads::Wave({0, h * 0.45}, w, h * 0.3, 1.2);
    RoadFinder finder;
    finder.SetPicture(town.View());
    finder.TakeColoursAt(PixelAt(roads::PointAt(main, 30)));
    finder.FixAt(PixelAt(roads::PointAt(main, 30)));
    finder.GrowWholeTree();
    const double length = roads::LineLength(main);
    double s = 40;
    size_t points = 0;
    for (auto _ : state) {
        const RoadLeg leg = finder.LegTo(PixelAt(roads::PointAt(main, s)));
        points += leg.points.size();
        s = s + 97 > length - 30 ? 40 : s + 97;
    }
    state.counters["path points"] =
        benchmark::Counter(static_cast<double>(points) / static_cast<double>(state.iterations()));
}
BENCHMARK(PreviewPerMotion)->Unit(benchmark::kMillisecond);

// The bytes the program holds from the allocator: resident pages would hide what reuses
// memory freed by the pictures drawn before.
double HeldMb() {
    const struct mallinfo2 held = mallinfo2();
    return static_cast<double>(held.uordblks + held.hblkhd) / (1024.0 * 1024.0);
}

void PrintMemory() {
    const OwnedPicture town = Town(3840, 2160, 2);
    const double before = HeldMb();
    {
        // On a street of the grid: the tree then covers most of the town.
        const Point street = OnAStreet(2160, 2);
        RoadFinder finder;
        finder.SetPicture(town.View());
        finder.TakeColoursAt(street);
        finder.FixAt(street);
        finder.GrowWholeTree();
        std::printf(
            "extra memory for the whole tree at 3840x2160: %.1f MB held (target <= 120 MB)\n\n",
            HeldMb() - before);
    }
}

}  // namespace
}  // namespace torvenik

int main(int argc, char** argv) {
#ifdef TORVENIK_BENCH_JPEG
    QCoreApplication app(argc, argv);  // Qt's image plugins (JPEG)
#endif
    torvenik::PrintAccuracyTable();
    torvenik::PrintMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
