#include "engine/taskbar_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvenik {
namespace {

// A bottom panel and a left panel on a 1280 x 1024 screen: their bounding box would cover
// the whole screen, yet only a point on one of them is over the taskbar.
TEST(TaskbarPanel, OnlyThePanelUnderTheCursorCounts) {
    const std::vector<WindowRect> panels{{0, 984, 1280, 40}, {0, 0, 40, 1024}};
    struct Case {
        Point p;
        std::optional<WindowRect> panel;
    };
    for (const Case& c : {Case{{600, 500}, std::nullopt},  // between the two
                          Case{{600, 1000}, panels[0]},    // on the bottom one
                          Case{{1280, 1024}, panels[0]},   // its far corner, inclusive
                          Case{{40, 300}, panels[1]},      // the left one's edge
                          Case{{41, 300}, std::nullopt}}) {
        EXPECT_EQ(PanelUnder(c.p, panels), c.panel) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(PanelUnder({10, 10}, {}), std::nullopt) << "no panel: no taskbar test";
}

}  // namespace
}  // namespace torvenik
