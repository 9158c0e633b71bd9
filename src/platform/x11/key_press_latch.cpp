#include "platform/x11/key_press_latch.h"

#include <cmath>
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

void KeyPressLatch::SelectEvents() {
    SelectRawEvents(display_, watchingMotion_ || countingSteps_);
}

void KeyPressLatch::WatchMotion(bool on) {
    if (!display_) return;
    watchingMotion_ = on;
    SelectEvents();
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

void KeyPressLatch::CountSteps(bool on) {
    if (!display_) return;
    countingSteps_ = on;
    SelectEvents();
    if (on) {
        // What the server sent before the count began belongs to no count. (Off, the
        // queue is left for the next snapshot: a press there belongs to the next tick.)
        XSync(display_, False);
        Collect();
    }
    stepX_ = stepY_ = 0;
}

Point KeyPressLatch::Steps() {
    if (!display_) return {};
    XSync(display_, False);
    Collect();
    return {static_cast<int32_t>(std::lround(stepX_)), static_cast<int32_t>(std::lround(stepY_))};
}

bool KeyPressLatch::MovesBySteps(int device) {
    const auto known = movesBySteps_.find(device);
    if (known != movesBySteps_.end()) return known->second;
    bool relative = false;
    int count = 0;
    // The device may have been unplugged since its motion.
    x11::ErrorTrap trap(display_);
    if (XIDeviceInfo* info = XIQueryDevice(display_, device, &count)) {
        for (int i = 0; i < info->num_classes; ++i) {
            const XIAnyClassInfo* c = info->classes[i];
            if (c->type != XIValuatorClass) continue;
            const auto* v = reinterpret_cast<const XIValuatorClassInfo*>(c);
            if (v->number == 0) relative = v->mode == XIModeRelative;
        }
        XIFreeDeviceInfo(info);
    }
    if (trap.Failed()) relative = false;
    movesBySteps_[device] = relative;
    return relative;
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
        } else if (cookie->evtype == XI_RawMotion && countingSteps_ &&
                   MovesBySteps(raw->sourceid)) {
            // The values after acceleration: how far the pointer went (the raw ones are
            // the device's own counts). Set valuators only, in the mask's order.
            const double* value = raw->valuators.values;
            for (int i = 0; i < raw->valuators.mask_len * 8 && i < 2; ++i) {
                if (!XIMaskIsSet(raw->valuators.mask, i)) continue;
                (i == 0 ? stepX_ : stepY_) += *value++;
            }
        }
        XFreeEventData(display_, cookie);
    }
    return any;
}

}  // namespace torvenik
