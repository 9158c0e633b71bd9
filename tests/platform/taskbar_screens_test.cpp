// Docks (panels, taskbars) as the window manager sees them, and the screen rectangle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/taskbar_panel.h"
#include "platform/x11/screens.h"
#include "platform/x11/taskbar.h"
#include "platform/x11/window_ops.h"
#include "platform_test_support.h"

namespace torvenik {
namespace {

using test::XWinInfo;

// Rectangles compared and printed as (left, top, width, height).
std::tuple<int, int, int, int> T(const WindowRect& r) {
    return {r.left, r.top, r.width, r.height};
}

WindowRect RectOf(const test::XGeometry& g) {
    return WindowRect{g.x, g.y, g.width, g.height};
}

// A panel: a frameless window typed _NET_WM_WINDOW_TYPE_DOCK before it is mapped.
std::unique_ptr<QWidget> ShowDock(const QRect& where) {
    auto dock = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    dock->setGeometry(where);
    const unsigned long id = static_cast<unsigned long>(dock->winId());
    test::Run("xprop", {"-id", QString::number(id), "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"});
    dock->show();
    return dock;
}

TEST(TaskbarTest, DocksAreFoundAndTestedEachOnItsOwn) {
    REQUIRE_X11_TOOLS("xprop", "xwininfo");
    const test::XGeometry root = XWinInfo(0);
    ASSERT_TRUE(root.ok);
    ASSERT_TRUE(DockRects().empty()) << "the test desktop has no panel of its own";
    EXPECT_FALSE(PanelUnder(Point{5, 5}, DockRects()).has_value());

    QWidget ordinary;  // a normal window is no taskbar
    ordinary.setGeometry(300, 300, 200, 100);
    ordinary.show();
    auto top = ShowDock(QRect(0, 0, root.width, 24));
    auto bottom = ShowDock(QRect(0, root.height - 30, root.width, 30));
    ASSERT_TRUE(test::WaitUntil([] { return DockRects().size() == 2; }));

    const WindowRect topRect = RectOf(XWinInfo(NativeWindowId(top.get())));
    const WindowRect bottomRect = RectOf(XWinInfo(NativeWindowId(bottom.get())));
    std::vector<std::tuple<int, int, int, int>> docks;
    for (const WindowRect& r : DockRects()) docks.push_back(T(r));
    EXPECT_THAT(docks, ::testing::UnorderedElementsAre(T(topRect), T(bottomRect)));

    // Over a panel, edges included, but not between the two panels.
    struct Case {
        Point p;
        bool over;
    } cases[] = {
        {{topRect.left + 10, topRect.top + 5}, true},
        {{topRect.left + 10, topRect.top + topRect.height}, true},
        {{topRect.left + 10, topRect.top + topRect.height + 1}, false},
        {{bottomRect.left + 10, bottomRect.top}, true},
        {{root.width / 2, root.height / 2}, false},
        {{350, 350}, false},  // over the ordinary window
    };
    const std::vector<WindowRect> found = DockRects();
    for (const Case& c : cases) {
        EXPECT_EQ(PanelUnder(c.p, found).has_value(), c.over) << c.p.x << "," << c.p.y;
    }

    // A hidden panel no longer counts.
    top->hide();
    EXPECT_TRUE(test::WaitUntil([] { return DockRects().size() == 1; }));
}

TEST(ScreensTest, ScreenRectIsTheRootScreenWhereverTheCursorIs) {
    REQUIRE_X11_TOOLS("xwininfo");
    const test::XGeometry root = XWinInfo(0);
    ASSERT_TRUE(root.ok);
    const WindowRect whole{0, 0, root.width, root.height};
    // Inside, on the far corner, and outside every screen (the primary one then).
    for (Point p : {Point{10, 10}, Point{root.width - 1, root.height - 1}, Point{-40, 5000}})
        EXPECT_EQ(T(ScreenRectAt(p)), T(whole)) << p.x << "," << p.y;
    EXPECT_EQ(T(DesktopRect()), T(whole));
}

}  // namespace
}  // namespace torvenik
