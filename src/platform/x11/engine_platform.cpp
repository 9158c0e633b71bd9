#include "platform/x11/engine_platform.h"

#include <QSocketNotifier>
#include <optional>

#include "platform/portal/desktop_picture.h"
#include "platform/process/ms_clock.h"
#include "platform/process/session_kind.h"
#include "platform/x11/input_hold.h"
#include "platform/x11/key_press_latch.h"
#include "platform/x11/screen_grab.h"
#include "platform/x11/screens.h"
#include "platform/x11/system_cursor.h"
#include "platform/x11/taskbar.h"
#include "platform/x11/window_ops.h"
#include "platform/x11/x11_input.h"

namespace torvenik {

namespace {

// Dock and panel windows rarely move; read them again after this long.
constexpr uint32_t kDockRefreshMs = 1000;

class X11EnginePlatform : public EnginePlatform {
  public:
    X11EnginePlatform()
        // Under Wayland the X server's grabs reach only X windows, and nothing is measured
        // on the live desktop there anyway.
        : holdAllowed_(CurrentSessionKind() == SessionKind::X11 && !XServerIsXWayland()) {
        if (!latch_.Active()) return;
        // The latch's own connection: its events wake the event loop when they arrive, and
        // only then, whatever Qt's own connection does.
        notifier_ = std::make_unique<QSocketNotifier>(latch_.Fd(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnEvents(); });
    }
    Point CursorPos() override { return snapshot_ ? Pointer().cursor : GetCursorPos(); }
    bool PointerOnWindow() override {
        return snapshot_ ? Pointer().onWindow : ReadPointerState().onWindow;
    }
    bool KeyDown(InputKey key) override {
        if (!snapshot_) return IsKeyDown(key);
        return latch_.Pressed(key) || KeyDownNow(key);
    }
    void BeginInputSnapshot() override {
        snapshot_ = true;
        pointer_.reset();
        keymap_.reset();
        latch_.Collect();
    }
    void EndInputSnapshot() override {
        snapshot_ = false;
        pointer_.reset();
        keymap_.reset();
    }
    void ForgetKeyPresses() override {
        // Presses that arrived while nothing collected them (a dialog was open) go too.
        if (!snapshot_) latch_.Collect();
        latch_.Clear();
    }
    // Only what the last snapshot collected: the server's later reports stay queued on the
    // latch's connection for the next snapshot (or the wake handler) to collect.
    void ForgetReadKeyPresses() override { latch_.Clear(); }
    bool AnyPressSince() override { return latch_.AnyPressed(); }
    bool OtherKeyPressSince() override { return latch_.OtherKeyPressed(); }
    bool Rest(Point tickCursor) override {
        if (!latch_.Active()) return false;
        latch_.WatchMotion(true);
        // The watch is in force now; what came before it shows in the queue or the pointer.
        if (latch_.Collect() || GetCursorPos() != tickCursor) {
            latch_.WatchMotion(false);
            return false;
        }
        resting_ = true;
        return true;
    }
    void SetWakeHandler(std::function<void()> onWake) override { onWake_ = std::move(onWake); }
    bool WatchWindow(unsigned long window) override { return latch_.WatchWindow(window); }
    void CountPointerSteps(bool on) override { latch_.CountSteps(on); }
    Point PointerSteps() override { return latch_.Steps(); }
    uint32_t Clock() override { return timeGetTime(); }
    WindowRect ScreenRectAt(Point p) override { return torvenik::ScreenRectAt(p); }
    std::vector<WindowRect> DockRects() override {
        const uint32_t now = Clock();
        if (!docksReadAt_ || now - *docksReadAt_ >= kDockRefreshMs) {
            docks_ = torvenik::DockRects();
            docksReadAt_ = now;
        }
        return docks_;
    }
    QImage ScreenPixels(const WindowRect& area, ScreenRead read) override {
        const WindowRect monitor =
            ScreenRectAt({area.left + area.width / 2, area.top + area.height / 2});
        return read == ScreenRead::Once
                   ? GrabSessionRect(area.left, area.top, area.width, area.height, monitor)
                   : GrabScreenRect(area.left, area.top, area.width, area.height, monitor);
    }
    bool IsForeground(QWidget* window) override { return IsForegroundWindow(window); }
    bool HasInputFocus(QWidget* window) override { return torvenik::HasInputFocus(window); }
    bool WindowExists(unsigned long window) override {
        return window != 0 && torvenik::WindowExists(window);
    }
    bool WindowMinimized(unsigned long window) override {
        return window != 0 && IsWindowMinimized(window);
    }
    void SetPointer(const std::string& cursorFile) override {
        if (!hold_.PointerHeld()) {
            if (cursor_.Apply(cursorFile)) picture_ = cursorFile;
            return;
        }
        const unsigned long cursor = cursor_.MakeCursor(cursorFile);
        if (cursor == 0) return;  // an unreadable file changes nothing
        hold_.ShowCursor(cursor);
        SystemCursor::FreeCursor(cursor);  // the grab keeps it while it shows
        picture_ = cursorFile;
    }
    void RestorePointer() override {
        picture_.clear();
        if (hold_.PointerHeld()) {
            const unsigned long arrow = cursor_.MakeCursor({});
            hold_.ShowCursor(arrow);
            SystemCursor::FreeCursor(arrow);
            if (!cursor_.Changed()) return;
        }
        cursor_.Restore();
    }
    void HoldKeysAndPointer(bool hold) override {
        if (!holdAllowed_) return;
        if (!hold) {
            LetGo();
            return;
        }
        hold_.HoldKeys();
        if (hold_.PointerHeld()) return;
        const unsigned long cursor = cursor_.MakeCursor(picture_);
        const bool held = cursor != 0 && hold_.HoldPointer(cursor);
        SystemCursor::FreeCursor(cursor);
        // The picture shows through the hold now: the arrows by name are the desktop's
        // again, so that nothing of ours stays on the server if the program is killed.
        if (held && cursor_.Changed()) cursor_.Restore();
    }

    ~X11EnginePlatform() override { LetGo(); }

  private:
    void LetGo() {
        hold_.ReleaseKeys();
        if (!hold_.PointerHeld()) return;
        // The end click's release belongs to the hold: let go once the button is up, or
        // the window under the pointer would get a release without its press.
        if (ReadPointerState().leftButton) return;
        // A picture still shown (the option turned off while measuring) stays, by name.
        if (!picture_.empty()) cursor_.Apply(picture_);
        hold_.ReleasePointer();
    }
    // Presses are latched whenever they come; at rest the first event also wakes the engine.
    void OnEvents() {
        if (!latch_.Collect() || !resting_) return;
        resting_ = false;
        latch_.WatchMotion(false);  // while ticking, the tick reads the pointer itself
        if (onWake_) onWake_();
    }
    bool KeyDownNow(InputKey key) {
        switch (key) {
            case InputKey::Shift:
                return Pointer().shift;
            case InputKey::Ctrl:
                return Pointer().control;
            case InputKey::LeftButton:
                return Pointer().leftButton;
            case InputKey::Backspace:
                return false;  // the road follower reads it from the frozen picture only
            case InputKey::Space:
            case InputKey::Esc:
            case InputKey::F2:
            case InputKey::F3:
                if (!keymap_) keymap_ = ReadInputState();
                return key == InputKey::Space ? keymap_->space
                       : key == InputKey::Esc ? keymap_->escape
                       : key == InputKey::F2  ? keymap_->f2
                                              : keymap_->f3;
        }
        return false;
    }
    // Within a tick one pointer round trip answers the cursor, the button, Shift and Ctrl;
    // the keymap is read only when Space, Esc or F2 is asked for.
    const PointerState& Pointer() {
        if (!pointer_) pointer_ = ReadPointerState();
        return *pointer_;
    }
    SystemCursor cursor_;
    const bool holdAllowed_;
    InputHold hold_;
    // The cursor file the pointer shows; empty: the user's arrow.
    std::string picture_;
    KeyPressLatch latch_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool resting_ = false;
    std::function<void()> onWake_;
    bool snapshot_ = false;
    std::optional<PointerState> pointer_;
    std::optional<InputState> keymap_;
    std::vector<WindowRect> docks_;
    std::optional<uint32_t> docksReadAt_;
};

}  // namespace

std::unique_ptr<EnginePlatform> MakeX11EnginePlatform() {
    return std::make_unique<X11EnginePlatform>();
}

}  // namespace torvenik
