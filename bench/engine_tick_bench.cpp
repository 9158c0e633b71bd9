// One measuring tick on a fake host while a road measurement runs and the cursor moves
// along a circle (every tick samples, and the direction cursor turns now and then).
// Target: median under 1 µs per tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/engine/fake_engine_host.h"

namespace {

using torvenik::InputKey;
using torvenik::Point;

// The recording host, without growing its record of pointer files on every turn.
class BenchHost : public torvenik::test::FakeEngineHost {
  public:
    void SetCursorFile(std::string_view) override { ++turns; }
    long turns = 0;
};

std::vector<Point> CirclePath() {
    std::vector<Point> path;
    constexpr int kSteps = 64;  // about 10 pixels a tick on a radius of 100
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * 3.14159265358979 * i / kSteps;
        path.push_back(Point{800 + static_cast<int32_t>(std::lround(100 * std::cos(a))),
                             500 + static_cast<int32_t>(std::lround(100 * std::sin(a)))});
    }
    return path;
}

void BM_EngineTickWhileMeasuring(benchmark::State& st) {
    BenchHost host;
    torvenik::MeasureEngine engine(host);
    engine.Start();
    const std::vector<Point> path = CirclePath();
    host.cursor = path[0];
    host.keys[InputKey::Shift] = true;
    host.clock += torvenik::kTickPeriodMs;
    engine.Idle();  // starts the road measurement
    host.keys[InputKey::Shift] = false;

    size_t i = 1;
    for (auto _ : st) {
        host.cursor = path[i];
        i = (i + 1) % path.size();
        host.clock += torvenik::kTickPeriodMs;
        benchmark::DoNotOptimize(engine.Idle());
    }
    benchmark::DoNotOptimize(engine.State().SegmentPixels);
    // Pointer turns per tick: shows that the direction cursor work is part of the figure.
    st.counters["turns_per_tick"] =
        static_cast<double>(host.turns) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_EngineTickWhileMeasuring)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
