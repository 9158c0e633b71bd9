#include "platform/x11/input_hold.h"

#include <cstdio>

#include "base/input_key.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_input.h"

// X11 last: its macros (None, Status, Bool) break headers included after it.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace torvenik {

namespace {

// Only presses and releases: the engine reads the pointer's place itself.
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask;
constexpr unsigned kAnyButton = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

struct HeldKey {
    InputKey key;
    const char* name;  // as the user knows it
};
constexpr std::array<HeldKey, 3> kHeldKeys{{
    {InputKey::Space, "Space"},
    {InputKey::Esc, "Esc"},
    {InputKey::Ctrl, "Ctrl"},
}};

// The modifier that Num Lock sets on this server (usually Mod2); 0 when no key sets one.
unsigned NumLockMask(Display* d) {
    const KeyCode numLock = XKeysymToKeycode(d, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(d);
    if (map == nullptr) return 0;
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask = 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

// A grab is made for one combination of modifiers: the key counts as pressed with the
// locks on or with Shift held too (still down from the start). Other modifiers (Alt+Space)
// stay with whoever binds them, the window manager above all.
std::vector<unsigned> ModifierCombinations(Display* d) {
    const unsigned optional[] = {ShiftMask, LockMask, NumLockMask(d)};
    std::vector<unsigned> all{0};
    for (const unsigned mask : optional) {
        if (mask == 0) continue;
        const size_t n = all.size();
        for (size_t i = 0; i < n; ++i) all.push_back(all[i] | mask);
    }
    return all;
}

}  // namespace

InputHold::~InputHold() {
    ReleaseKeys();
    ReleasePointer();
}

void InputHold::HoldKeys() {
    if (keysHeld_) return;
    keysHeld_ = true;
    Display* d = x11::DisplayConnection();
    if (d == nullptr) return;
    display_ = d;
    const Window root = DefaultRootWindow(d);
    const std::vector<unsigned> combinations = ModifierCombinations(d);
    for (size_t k = 0; k < kHeldKeys.size(); ++k) {
        std::vector<std::pair<unsigned, unsigned>> grabs;
        x11::ErrorTrap trap(d);
        for (const unsigned code : KeycodesOf(kHeldKeys[k].key)) {
            for (const unsigned modifiers : combinations) {
                XGrabKey(d, static_cast<int>(code), modifiers, root, True, GrabModeAsync,
                         GrabModeAsync);
                grabs.emplace_back(code, modifiers);
            }
        }
        if (!trap.Failed()) {
            grabbedKeys_.insert(grabbedKeys_.end(), grabs.begin(), grabs.end());
            keyRefusalTold_[k] = false;
            continue;
        }
        // Some combination is another program's: the key stays wholly theirs, as it was.
        for (const auto& [code, modifiers] : grabs)
            XUngrabKey(d, static_cast<int>(code), modifiers, root);
        XFlush(d);
        if (!keyRefusalTold_[k]) {
            keyRefusalTold_[k] = true;
            std::fprintf(stderr,
                         "torvenik: another program holds the %s key on the X server; while "
                         "measuring it also reaches the window in front\n",
                         kHeldKeys[k].name);
        }
    }
}

void InputHold::ReleaseKeys() {
    keysHeld_ = false;
    if (grabbedKeys_.empty() || display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    for (const auto& [code, modifiers] : grabbedKeys_)
        XUngrabKey(display_, static_cast<int>(code), modifiers, root);
    grabbedKeys_.clear();
    XFlush(display_);
}

bool InputHold::HoldPointer(unsigned long cursor) {
    if (pointerHeld_) return true;
    Display* d = x11::DisplayConnection();
    if (d == nullptr) return false;
    display_ = d;
    const int status = XGrabPointer(d, DefaultRootWindow(d), True, kPointerEvents, GrabModeAsync,
                                    GrabModeAsync, None, cursor, CurrentTime);
    if (status == GrabSuccess) {
        pointerHeld_ = true;
        pointerRefusalTold_ = false;
        return true;
    }
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    const bool buttonDown =
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask) &&
        (mask & kAnyButton) != 0;
    if (!buttonDown && !pointerRefusalTold_) {
        pointerRefusalTold_ = true;
        std::fprintf(stderr,
                     "torvenik: another program holds the pointer on the X server; while "
                     "measuring, clicks also reach the window under the pointer, and the "
                     "direction pointer shows only over windows whose arrow has a name\n");
    }
    return false;
}

void InputHold::ShowCursor(unsigned long cursor) {
    if (!pointerHeld_ || display_ == nullptr) return;
    XChangeActivePointerGrab(display_, kPointerEvents, cursor, CurrentTime);
    XFlush(display_);
}

void InputHold::ReleasePointer() {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    if (display_ == nullptr) return;
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
}

}  // namespace torvenik
