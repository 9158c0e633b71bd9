#include "platform/x11/key_press_latch.h"

#include <cstdio>
#include <cstdlib>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_input.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace torvenik {

namespace {
constexpr int kLeftButton = 1;

// Raw key and button presses always; raw motion while the engine rests.
void SelectRawEvents(Display* d, bool motion) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    if (motion) XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
    XISelectEvents(d, DefaultRootWindow(d), &mask, 1);
}
}  // namespace

KeyPressLatch::KeyPressLatch() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    int event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(d, "XInputExtension", &opcode_, &event, &error) ||
        XIQueryVersion(d, &major, &minor) != Success) {
        std::fprintf(stderr,
                     "torvenik: the X server has no XInput 2; the engine polls every 50 ms "
                     "even at rest, and a Shift or Ctrl tapped between two ticks may be "
                     "missed\n");
        XCloseDisplay(d);
        return;
    }
    SelectRawEvents(d, false);
    XFlush(d);
    display_ = d;
}

KeyPressLatch::~KeyPressLatch() {
    if (display_) XCloseDisplay(display_);
}

int KeyPressLatch::Fd() const {
    return display_ ? ConnectionNumber(display_) : -1;
}

void KeyPressLatch::WatchMotion(bool on) {
    if (!display_) return;
    SelectRawEvents(display_, on);
    // Top-level windows mapped, unmapped, moved or restacked: a window of another program
    // coming up over the overlay, or taking the focus from the main window, is news for the
    // tick's topmost upkeep. Only at rest: ticking, the upkeep raises the overlay itself.
    XSelectInput(display_, DefaultRootWindow(display_), on ? SubstructureNotifyMask : NoEventMask);
    XSync(display_, False);
}

bool KeyPressLatch::WatchWindow(unsigned long window) {
    if (!display_ || window == 0) return false;
    // The window belongs to another program and may be gone by now: a BadWindow must not
    // end ours.
    x11::ErrorTrap trap(display_);
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    return !trap.Failed();
}

bool KeyPressLatch::Collect() {
    if (!display_) return false;
    bool any = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        any = true;
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
            !XGetEventData(display_, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawButtonPress)
            anyPressed_ = true;
        if (cookie->evtype == XI_RawKeyPress) {
            if (const std::optional<InputKey> key =
                    InputKeyOfKeycode(static_cast<unsigned>(raw->detail)))
                pressed_[static_cast<size_t>(*key)] = true;
            else
                otherKeyPressed_ = true;
        } else if (cookie->evtype == XI_RawButtonPress && raw->detail == kLeftButton) {
            pressed_[static_cast<size_t>(InputKey::LeftButton)] = true;
        }
        XFreeEventData(display_, cookie);
    }
    return any;
}

}  // namespace torvenik
