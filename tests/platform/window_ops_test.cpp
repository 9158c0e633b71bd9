// Stay-on-top, activation and the window questions, checked with the window manager's
// own properties (xprop) on the test desktop.
#include "platform/x11/window_ops.h"
#include "platform/desktop/text_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform_test_support.h"
#include "windows/dialog_stacking.h"

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
// clang-format on

namespace torvenik {
namespace {

using test::WaitUntil;
using test::XProp;

std::unique_ptr<QWidget> ShowWindow(const QRect& where) {
    auto w = std::make_unique<QWidget>();
    w->setGeometry(where);
    w->show();
    WaitUntil([&] { return w->windowHandle() && w->windowHandle()->isExposed(); });
    return w;
}

// Position of a window in the window manager's bottom-to-top stacking list.
int StackIndex(XWindowId id) {
    const QString list = XProp(0, "_NET_CLIENT_LIST_STACKING");
    const QString hex = QStringLiteral("0x") + QString::number(id, 16);
    const QStringList ids = list.section('#', 1).split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i].trimmed() == hex) return i;
    return -1;
}

bool HasAbove(XWindowId id) {
    return XProp(id, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
}

TEST(StayOnTopTest, KeepsTheWindowAboveActiveWindowsWithoutRecreatingIt) {
    REQUIRE_X11_TOOLS("xprop");
    auto keeper = ShowWindow(QRect(100, 100, 300, 200));
    auto other = ShowWindow(QRect(150, 150, 300, 200));
    const XWindowId keeperId = NativeWindowId(keeper.get());
    const XWindowId otherId = NativeWindowId(other.get());
    ASSERT_NE(keeperId, 0u);

    SetStayOnTop(keeper.get(), true);
    EXPECT_TRUE(WaitUntil([&] { return HasAbove(keeperId); }));
    EXPECT_EQ(NativeWindowId(keeper.get()), keeperId);
    EXPECT_TRUE(keeper->isVisible());
    EXPECT_TRUE(keeper->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Activating the other window does not bring it over the stay-on-top one.
    ASSERT_TRUE(ForceForeground(other.get()));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == otherId; }));
    test::Settle();
    EXPECT_GT(StackIndex(keeperId), StackIndex(otherId));

    SetStayOnTop(keeper.get(), false);
    EXPECT_TRUE(WaitUntil([&] { return !HasAbove(keeperId); }));
    EXPECT_TRUE(keeper->isVisible());
    ForceForeground(other.get());
    EXPECT_TRUE(WaitUntil([&] { return StackIndex(otherId) > StackIndex(keeperId); }));
}

// Position of the root's child that holds `id` (its frame) in the X server's bottom-to-top
// stacking, which also orders the windows that bypass the window manager.
int RootStackIndex(XWindowId id) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return -1;
    const Window root = DefaultRootWindow(d);
    Window top = id;
    for (;;) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, top, &r, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        top = parent;
    }
    Window r = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    int index = -1;
    if (XQueryTree(d, root, &r, &parent, &children, &count) && children) {
        for (unsigned i = 0; i < count; ++i)
            if (children[i] == top) index = static_cast<int>(i);
        XFree(children);
    }
    XCloseDisplay(d);
    return index;
}

// A straight result raised on every tick, a message box, the speeds dialog: the dialog is
// never covered by the overlay, whichever came first, and the overlay is on top again once
// the dialog has gone.
TEST(StayOnTopTest, OurDialogsStayAboveTheWindowsThatBypassTheWindowManager) {
    REQUIRE_X11_TOOLS("xprop");
    KeepDialogsAboveOverlays(*qApp);
    QWidget overlay(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                 Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    overlay.setGeometry(200, 200, 100, 100);
    overlay.show();
    ASSERT_TRUE(WaitUntil([&] { return overlay.windowHandle()->isExposed(); }));
    const XWindowId overlayId = NativeWindowId(&overlay);
    auto other = ShowWindow(QRect(150, 150, 300, 200));
    SetStayOnTop(&overlay, true);
    ASSERT_TRUE(WaitUntil([&] {
        return RootStackIndex(overlayId) > RootStackIndex(NativeWindowId(other.get()));
    })) << "an overlay is above other windows";

    QDialog dialog;
    dialog.setGeometry(150, 150, 300, 200);
    dialog.show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.windowHandle()->isExposed(); }));
    const XWindowId dialogId = NativeWindowId(&dialog);
    EXPECT_TRUE(WaitUntil([&] { return RootStackIndex(overlayId) < RootStackIndex(dialogId); }))
        << "a dialog that appears over a shown overlay";
    for (int tick = 0; tick < 3; ++tick) {
        SetStayOnTop(&overlay, true);  // the engine's upkeep
        ForceForeground(&overlay);
        test::Settle(std::chrono::milliseconds(50));
        EXPECT_LT(RootStackIndex(overlayId), RootStackIndex(dialogId)) << "raised while it shows";
    }
    EXPECT_GT(RootStackIndex(overlayId), RootStackIndex(NativeWindowId(other.get())))
        << "still above the map";

    dialog.hide();
    SetStayOnTop(&overlay, true);
    EXPECT_TRUE(WaitUntil(
        [&] { return RootStackIndex(overlayId) > RootStackIndex(NativeWindowId(other.get())); }));
}

TEST(WindowOpsTest, ForegroundAndLifecycleOfAnotherProgramsWindow) {
    REQUIRE_X11_TOOLS("xprop", "xdotool");
    auto ours = ShowWindow(QRect(400, 400, 200, 100));
    ASSERT_TRUE(ForceForeground(ours.get()));
    ASSERT_TRUE(WaitUntil([&] { return IsForegroundWindow(ours.get()); }));

    QProcess viewer;  // stands in for the help text editor
    viewer.start(QCoreApplication::applicationFilePath(), {"--show-window", "torvenik-probe"});
    ASSERT_TRUE(viewer.waitForStarted());
    const pid_t pid = static_cast<pid_t>(viewer.processId());
    XWindowId id = 0;
    ASSERT_TRUE(WaitUntil([&] { return (id = FindWindowByPid(pid)) != 0; },
                          std::chrono::milliseconds(8000)));
    EXPECT_TRUE(XProp(id, "WM_NAME").contains("torvenik-probe"));
    // Found by a part of its title too, as an editor that left no process of its own is.
    EXPECT_EQ(FindWindowByTitle("nik-pro"), id);
    EXPECT_EQ(FindWindowByTitle("torvenik-probe-not"), 0u);
    EXPECT_TRUE(ProcessRunning(pid));
    EXPECT_TRUE(WindowExists(id));
    EXPECT_FALSE(IsWindowMinimized(id));

    // Activation works across programs, in both directions.
    ASSERT_TRUE(ForceForeground(id));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == id; }));
    // Ours learns it from the focus events the event loop delivers.
    EXPECT_TRUE(WaitUntil([&] { return !IsForegroundWindow(ours.get()); }));
    ASSERT_TRUE(ForceForeground(ours.get()));
    EXPECT_TRUE(WaitUntil([&] { return IsForegroundWindow(ours.get()); }));

    // Minimised: still a window, but no longer found as the program's visible window.
    test::Run("xdotool", {"windowminimize", QString::number(id)});
    EXPECT_TRUE(WaitUntil([&] { return IsWindowMinimized(id); }));
    EXPECT_TRUE(WindowExists(id));
    // The window manager unmaps the window after it has marked it minimised.
    EXPECT_TRUE(WaitUntil([&] { return FindWindowByPid(pid) == 0; }))
        << "the minimised window is still found by its program's id";
    EXPECT_TRUE(WaitUntil([&] { return FindWindowByTitle("torvenik-probe") == 0; }))
        << "the minimised window is still found by its title";

    viewer.kill();
    viewer.waitForFinished();
    EXPECT_FALSE(ProcessRunning(pid));
    EXPECT_TRUE(WaitUntil([&] { return !WindowExists(id); }));
    EXPECT_FALSE(IsWindowMinimized(id));
    EXPECT_FALSE(WindowExists(0));
}

}  // namespace
}  // namespace torvenik
