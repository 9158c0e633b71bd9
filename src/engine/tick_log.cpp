/*
 * Collects the start time of each tick in memory only when a path is set, and writes them all out
 * once when the log is destroyed.
 */
#include "engine/tick_log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace torvenik {

namespace {
// Ten minutes of ticks at 20 a second before the vector grows.
constexpr std::size_t kReservedTicks = 12000;
}  // namespace

TickLog::TickLog(std::string path) : path_(std::move(path)) {
    // Only an enabled log reserves memory, so a disabled one allocates nothing.
    if (Enabled()) ticks_.reserve(kReservedTicks);
}

TickLog TickLog::FromEnvironment() {
    const char* path = std::getenv("TORVENIK_TICK_LOG");
    // An unset variable gives an empty path, which turns the log off.
    return TickLog(path != nullptr ? std::string(path) : std::string());
}

TickLog::~TickLog() {
    Write();
}

void TickLog::Record(Clock::time_point began, bool measuring) {
    if (!Enabled()) return;
    // The steady clock's epoch is arbitrary, so the times can be compared only within one run.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(began.time_since_epoch()).count();
    ticks_.push_back(Tick{static_cast<int64_t>(micros), measuring});
}

bool TickLog::Write() const {
    if (!Enabled()) return false;
    // Mode "w" truncates the file, so every Write replaces its whole content.
    std::FILE* file = std::fopen(path_.c_str(), "w");
    if (file == nullptr) return false;
    bool ok = true;
    for (const Tick& tick : ticks_) {
        // The fprintf comes before && ok, so every line is still attempted after a failed one.
        ok = std::fprintf(file, "%lld %d\n", static_cast<long long>(tick.micros),
                          tick.measuring ? 1 : 0) > 0 &&
             ok;
    }
    // A failing fclose, such as when flushing buffered lines, also makes the result false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace torvenik
