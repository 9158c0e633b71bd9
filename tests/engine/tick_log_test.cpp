/*
 * Tests TickLog, which keeps tick times and flags in memory and writes them only on Write or
 * destruction. Each test gets its own temporary folder. FromEnvironment reads the
 * TORVENIK_TICK_LOG variable, which TearDown unsets.
 */
#include "engine/tick_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torvenik {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

class TickLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep folders apart across parallel runs and tests.
        dir_ = fs::temp_directory_path() /
               ("tick_log_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Unset so that a later test does not find the log enabled.
        unsetenv("TORVENIK_TICK_LOG");
        fs::remove_all(dir_);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(TickLogTest, WritesEveryTickInOrderWhenDestroyed) {
    const fs::path file = dir_ / "ticks.txt";
    ASSERT_EQ(setenv("TORVENIK_TICK_LOG", file.c_str(), 1), 0);
    {
        TickLog log = TickLog::FromEnvironment();
        ASSERT_TRUE(log.Enabled());
        const TickLog::Clock::time_point t0{microseconds(1'000'000)};
        log.Record(t0, false);
        log.Record(t0 + microseconds(50'123), true);
        log.Record(t0 + microseconds(100'250), false);
        EXPECT_FALSE(fs::exists(file));  // nothing is written while the program runs
    }
    // Each line holds the time in microseconds and the flag as 0 or 1: t0 of 1,000,000 plus 50,123
    // gives "1050123 1".
    EXPECT_EQ(Read(file), "1000000 0\n1050123 1\n1100250 0\n");
}

TEST_F(TickLogTest, OffWhenUnsetAndWritesNothing) {
    unsetenv("TORVENIK_TICK_LOG");
    TickLog log = TickLog::FromEnvironment();
    EXPECT_FALSE(log.Enabled());
    log.Record(TickLog::Clock::now(), true);
    // Write returns false when the log is disabled.
    EXPECT_FALSE(log.Write());
}

TEST_F(TickLogTest, UnwritablePathIsReported) {
    // The folder is not created, so the file cannot be opened and Write returns false.
    TickLog log((dir_ / "missing" / "ticks.txt").string());
    log.Record(TickLog::Clock::now(), false);
    EXPECT_FALSE(log.Write());
}

}  // namespace
}  // namespace torvenik
