#include "platform/key_press_latch.h"

#include <cstdio>
#include <cstdlib>

#include "platform/x11_input.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace torvenik {

namespace {
constexpr int kLeftButton = 1;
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
                     "torvenik: the X server has no XInput 2; a Shift or Ctrl tapped between two "
                     "ticks may be missed\n");
        XCloseDisplay(d);
        return;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
    XISelectEvents(d, DefaultRootWindow(d), &mask, 1);
    XFlush(d);
    display_ = d;
}

KeyPressLatch::~KeyPressLatch() {
    if (display_) XCloseDisplay(display_);
}

void KeyPressLatch::Collect() {
    if (!display_) return;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
            !XGetEventData(display_, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        if (cookie->evtype == XI_RawKeyPress) {
            if (const std::optional<InputKey> key =
                    InputKeyOfKeycode(static_cast<unsigned>(raw->detail)))
                pressed_[static_cast<size_t>(*key)] = true;
        } else if (cookie->evtype == XI_RawButtonPress && raw->detail == kLeftButton) {
            pressed_[static_cast<size_t>(InputKey::LeftButton)] = true;
        }
        XFreeEventData(display_, cookie);
    }
}

}  // namespace torvenik
