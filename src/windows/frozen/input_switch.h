#pragma once
// The engine's inputs from the source the frozen-screen mode names: the X server's global
// pointer and keys (live), the frozen picture's window events, or held still while a
// picture is taken. Everything else (clock, screens, panels, windows, the system pointer)
// always comes from the live platform.
#include <memory>

#include "engine/frozen_screen_flow.h"
#include "platform/x11/engine_platform.h"
#include "windows/frozen/frozen_inputs.h"

namespace torvenik {

class InputSwitch : public EnginePlatform {
  public:
    explicit InputSwitch(std::unique_ptr<EnginePlatform> live);
    ~InputSwitch() override;

    void SetSource(InputSource source);
    InputSource Source() const { return source_; }
    FrozenWindowInputs& Frozen() { return frozen_; }

    Point CursorPos() override;
    // On the picture (or while it is taken) the pointer is over our own window.
    bool PointerOnWindow() override {
        return source_ != InputSource::Live || live_->PointerOnWindow();
    }
    // The inputs are held while the picture is taken.
    bool PictureBeingTaken() override { return source_ == InputSource::Held; }
    bool KeyDown(InputKey key) override;
    uint32_t Clock() override { return live_->Clock(); }
    WindowRect ScreenRectAt(Point p) override { return live_->ScreenRectAt(p); }
    std::vector<WindowRect> DockRects() override { return live_->DockRects(); }
    // On the frozen picture its pixels, elsewhere the live screen's.
    QImage ScreenPixels(const WindowRect& area, ScreenRead read) override;
    // The frozen picture while it is shown (null: none), in device pixels of the X screen.
    void SetPicture(const QImage& picture) { picture_ = picture; }
    bool IsForeground(QWidget* window) override { return live_->IsForeground(window); }
    bool HasInputFocus(QWidget* window) override { return live_->HasInputFocus(window); }
    bool WindowExists(unsigned long window) override { return live_->WindowExists(window); }
    bool WindowMinimized(unsigned long window) override { return live_->WindowMinimized(window); }
    void SetPointer(const std::string& cursorFile) override { live_->SetPointer(cursorFile); }
    void RestorePointer() override { live_->RestorePointer(); }
    // Only the live desktop is held: on the frozen picture (or while it is taken) the keys
    // and clicks go to our own windows anyway.
    void HoldKeysAndPointer(bool hold) override {
        live_->HoldKeysAndPointer(hold && source_ == InputSource::Live);
    }
    void BeginInputSnapshot() override;
    void EndInputSnapshot() override;
    void ForgetKeyPresses() override;
    void ForgetReadKeyPresses() override;
    bool AnyPressSince() override { return live_->AnyPressSince(); }
    bool OtherKeyPressSince() override { return live_->OtherKeyPressSince(); }
    // The ticks rest only on the live desktop: on the frozen picture (or while it is taken)
    // the inputs are our own windows' events, which no X watch reports.
    bool Rest(Point tickCursor) override {
        return source_ == InputSource::Live && live_->Rest(tickCursor);
    }
    void SetWakeHandler(std::function<void()> onWake) override {
        live_->SetWakeHandler(std::move(onWake));
    }
    bool WatchWindow(unsigned long window) override { return live_->WatchWindow(window); }
    // The X server reports the steps over the picture's windows as anywhere else.
    void CountPointerSteps(bool on) override { live_->CountPointerSteps(on); }
    Point PointerSteps() override { return live_->PointerSteps(); }

  private:
    std::unique_ptr<EnginePlatform> live_;
    FrozenWindowInputs frozen_;
    InputSource source_ = InputSource::Live;
    bool snapshot_ = false;
    // The pointer as last read, what a held source keeps answering, and whether the X
    // server then placed it on a window (if not, under Wayland, that place is stale).
    Point last_;
    bool lastOnWindow_ = true;
    QImage picture_;
};

}  // namespace torvenik
