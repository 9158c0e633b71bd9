#pragma once
// An opt-in record of when the engine's ticks ran, for measuring the pacing of the running
// program (bench/program_figures.sh). Off unless TORVENIK_TICK_LOG names a file; then every
// tick costs one clock read and one push into a reserved vector, and the file is written
// once, when the log is destroyed at the end of the program.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace torvenik {

class TickLog {
  public:
    using Clock = std::chrono::steady_clock;

    // Off when path is empty.
    explicit TickLog(std::string path);
    // The path from the environment variable TORVENIK_TICK_LOG, read once here.
    static TickLog FromEnvironment();
    ~TickLog();
    // Not copied or moved: a second owner would write the file again.
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    bool Enabled() const { return !path_.empty(); }
    // Keeps one tick: when it began and whether a road measurement was running.
    void Record(Clock::time_point began, bool measuring);
    // Writes "<microseconds of the steady clock> <0|1 measuring>" a line per tick; false
    // when off or the file cannot be written. The destructor calls it.
    bool Write() const;

  private:
    struct Tick {
        int64_t micros;
        bool measuring;
    };
    std::string path_;
    std::vector<Tick> ticks_;
};

}  // namespace torvenik
