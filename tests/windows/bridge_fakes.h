#pragma once
// Stand-ins for the engine bridge's X inputs and main window, for the window tests that
// run the engine on the real overlay.
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/x11/engine_platform.h"
#include "sheet/route_sheet.h"
#include "sheet/sheet_host.h"
#include "windows/overlay/engine_bridge.h"

namespace torvenik::test {

class FakePlatform : public EnginePlatform {
  public:
    Point cursor{100, 100};
    std::map<InputKey, bool> keys;
    uint32_t clock = 1000;
    std::vector<WindowRect> docks;
    std::vector<std::string> pointers;  // files set as the pointer, in order
    int restores = 0;
    // Called at every read of the left button (to script a release).
    std::function<void()> onLeftButtonRead;

    Point CursorPos() override { return cursor; }
    bool pointerOnWindow = true;
    bool PointerOnWindow() override { return pointerOnWindow; }
    std::set<InputKey> latched;  // pressed and released since the presses were forgotten
    bool KeyDown(InputKey key) override {
        if (key == InputKey::LeftButton && onLeftButtonRead) onLeftButtonRead();
        return keys[key] || latched.count(key) > 0;
    }
    uint32_t Clock() override { return clock; }
    WindowRect ScreenRectAt(Point) override { return {0, 0, 1280, 1024}; }
    std::vector<WindowRect> DockRects() override { return docks; }
    // The screen the fake shows: `screenPixels` at the origin, black beyond it.
    QImage screenPixels;
    std::vector<WindowRect> pixelsRead;
    QImage ScreenPixels(const WindowRect& area, ScreenRead) override {
        pixelsRead.push_back(area);
        return screenPixels.isNull()
                   ? QImage()
                   : screenPixels.copy(area.left, area.top, area.width, area.height);
    }
    bool IsForeground(QWidget*) override { return true; }
    std::set<unsigned long> windows;  // other programs' windows that exist
    bool WindowExists(unsigned long w) override { return windows.count(w) > 0; }
    bool WindowMinimized(unsigned long) override { return false; }
    void SetPointer(const std::string& file) override { pointers.push_back(file); }
    void RestorePointer() override { ++restores; }
    bool held = false;  // Space, Esc, Ctrl and the pointer held, as last asked
    void HoldKeysAndPointer(bool hold) override { held = hold; }
    int forgets = 0;  // ForgetKeyPresses calls
    void ForgetKeyPresses() override {
        ++forgets;
        latched.clear();
    }
    // Rest: off unless a test says the server can watch (XInput 2 present).
    bool canWatch = false;
    bool anyPress = false;
    std::vector<Point> restsAt;  // the tick cursors the engine rested with
    std::function<void()> wake;
    bool AnyPressSince() override { return anyPress; }
    bool Rest(Point tickCursor) override {
        if (!canWatch) return false;
        restsAt.push_back(tickCursor);
        return true;
    }
    void SetWakeHandler(std::function<void()> onWake) override { wake = std::move(onWake); }
    std::set<unsigned long> watchable;  // windows whose changes the server would report
    std::vector<unsigned long> watchAsked;
    bool WatchWindow(unsigned long w) override {
        watchAsked.push_back(w);
        return canWatch && watchable.count(w) > 0;
    }
    // The pointer's steps while counted: a test adds them as it moves the pointer.
    bool countingSteps = false;
    Point steps{0, 0};
    void CountPointerSteps(bool on) override {
        countingSteps = on;
        steps = {0, 0};
    }
    Point PointerSteps() override { return steps; }
};

// The main window as TForm1 gives it to the engine, and the route sheet it shows (which
// the program keeps apart from it); the bridge watches the sheet itself.
class FakeMain : public MainWindowPort, public SheetView {
  public:
    RouteSheet sheet{this};
    QWidget window;
    bool sokuteiEnabled = true;
    std::vector<int> focused;

    FakeMain() { window.setGeometry(700, 600, 400, 300); }
    QWidget* Window() override { return &window; }
    void FocusLengthCell(int row) override { focused.push_back(row); }
    void SetSokuteiModeEnabled(bool enabled) override { sokuteiEnabled = enabled; }
    void Repaint() override {}
    std::string ProgramFolder() override { return "/opt/torvenik/"; }
    bool AboutBoxVisible() override { return false; }
    bool SpeedsDialogVisible() override { return false; }

    // SheetView: what the main window answers.
    bool MainWindowMinimised() const override { return window.isMinimized(); }
};

}  // namespace torvenik::test
