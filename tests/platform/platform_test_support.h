#pragma once
// Helpers of the platform window tests: running the X tools that drive and inspect the
// test desktop (xdotool, xprop, xwininfo), and waiting for the window manager.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace torvenik::test {

// Qt runs on a real X server (tools/with_desktop.sh gives one).
bool OnX11();

// Path of an X tool, empty when it is not installed.
QString Tool(const QString& name);

// Runs a program with an argument list (no shell); true when it ran and exited with 0.
// Its standard output goes to `out` when given.
bool Run(const QString& program, const QStringList& args, QString* out = nullptr);

// Processes events until `done` holds or the time is up; returns the last `done`.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

// Lets queued window-system work happen for a moment.
void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(150));

// `xprop -id window property` output (or -root when window is 0).
QString XProp(unsigned long window, const QString& property);

// Absolute position and size of a window as xwininfo reports them.
struct XGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool ok = false;
};
// Of the root window when `window` is 0.
XGeometry XWinInfo(unsigned long window);

// No button is held and no other client (a window manager's menu, say) holds the pointer
// grabbed, so a click sent now reaches the window under the pointer. Tries a grab of its
// own and lets it go, so call it before the test's windows are up: the grab sends them
// crossing events.
bool PointerIsFree();

// For a click that did not arrive: where the X server has the pointer, the top-level window
// under it (named from `known` when it is one of the test's, else by its WM_NAME, class and
// rectangle), the buttons it reports held, and whether another client holds the pointer
// grabbed. One line.
std::string DescribePointer(const std::map<unsigned long, std::string>& known = {});

}  // namespace torvenik::test

// Skips the test unless Qt is on X and the named tools are installed.
#define REQUIRE_X11_TOOLS(...)                                                      \
    do {                                                                            \
        if (!torvenik::test::OnX11()) GTEST_SKIP() << "no X display";               \
        for (const char* t : {__VA_ARGS__})                                         \
            if (torvenik::test::Tool(t).isEmpty()) GTEST_SKIP() << t << " missing"; \
    } while (0)
