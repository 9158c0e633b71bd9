#include "windows/frozen/input_switch.h"

namespace torvenik {

InputSwitch::InputSwitch(std::unique_ptr<EnginePlatform> live) : live_(std::move(live)) {}

InputSwitch::~InputSwitch() = default;

void InputSwitch::SetSource(InputSource source) {
    if (source == source_) return;
    if (source == InputSource::FrozenWindow) {
        // The window's first event (entering it as it appears) corrects this if the
        // pointer moved while the picture was taken.
        frozen_.Begin(last_, lastOnWindow_);
    } else if (source_ == InputSource::FrozenWindow) {
        frozen_.End();
    }
    if (source != InputSource::Live) live_->HoldKeysAndPointer(false);
    source_ = source;
}

Point InputSwitch::CursorPos() {
    switch (source_) {
        case InputSource::Live:
            last_ = live_->CursorPos();
            lastOnWindow_ = live_->PointerOnWindow();
            break;
        case InputSource::FrozenWindow:
            last_ = frozen_.CursorPos();
            break;
        case InputSource::Held:
            break;
    }
    return last_;
}

bool InputSwitch::KeyDown(InputKey key) {
    switch (source_) {
        case InputSource::Live:
            return live_->KeyDown(key);
        case InputSource::FrozenWindow:
            // Within a tick a press since the last tick counts; outside one (waiting for
            // the button's release) only what is held now.
            return snapshot_ ? frozen_.Keys().Down(key) : frozen_.Keys().Held(key);
        case InputSource::Held:
            break;
    }
    return false;
}

QImage InputSwitch::ScreenPixels(const WindowRect& area, ScreenRead read) {
    if (source_ != InputSource::FrozenWindow || picture_.isNull())
        return live_->ScreenPixels(area, read);
    // Beyond the picture copy() gives zeros, as the picture's windows show black there.
    return picture_.copy(area.left, area.top, area.width, area.height);
}

void InputSwitch::BeginInputSnapshot() {
    snapshot_ = true;
    live_->BeginInputSnapshot();
}

void InputSwitch::EndInputSnapshot() {
    snapshot_ = false;
    live_->EndInputSnapshot();
}

void InputSwitch::ForgetKeyPresses() {
    // Both: the X server also reports the keys typed into the frozen picture, which must
    // not count again once the live inputs are back.
    live_->ForgetKeyPresses();
    frozen_.Keys().Forget();
}

void InputSwitch::ForgetReadKeyPresses() {
    live_->ForgetReadKeyPresses();
    frozen_.Keys().Forget();
}

}  // namespace torvenik
