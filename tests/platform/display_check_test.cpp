#include "platform/display_check.h"

#include <gtest/gtest.h>

namespace torvenik {
namespace {

TEST(DisplayProblem, OnlyAMissingXDisplayStopsTheStart) {
    struct Case {
        const char* qt_platform;
        const char* display;
        const char* wayland;
        bool refused;
        const char* mentions;
    };
    const Case cases[] = {
        {nullptr, ":0", nullptr, false, ""},
        {nullptr, ":1", "wayland-0", false, ""},  // XWayland serves
        {nullptr, nullptr, nullptr, true, "DISPLAY is not set"},
        {nullptr, "", nullptr, true, "DISPLAY is not set"},
        {nullptr, nullptr, "wayland-0", true, "Wayland"},  // Wayland without X
        {"", nullptr, "wayland-0", true, "Wayland"},
        {"offscreen", nullptr, nullptr, false, ""},  // the caller chose a platform
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem =
            DisplayProblem(c.qt_platform, c.display, c.wayland);
        EXPECT_EQ(problem.has_value(), c.refused) << (c.display ? c.display : "(unset)");
        if (problem) {
            EXPECT_NE(problem->find(c.mentions), std::string::npos) << *problem;
            EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
}  // namespace torvenik
