/*
 * Reads the server-wide state of the engine's six keys, the left button and the pointer. Keys are
 * matched through a table of keycodes built from the polling connection's keyboard mapping and
 * kept for that display. Each key read fetches the 32-byte keymap and tests the bits of those
 * keycodes. Pointer reads use XQueryPointer on the polling connection, except ReadPointerState and
 * XServerIsXWayland, which prefer a separate XCB connection opened on first use. Whether the
 * server is XWayland decides whether a pointer over no window still counts as placed. Without an X
 * display every read returns its default values.
 */
#include "platform/x11/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <array>
#include <vector>

#include "platform/x11/x11_display.h"

namespace torvenik {
namespace {

constexpr unsigned kLeftButtonMask = Button1Mask;

// Every keycode that produces one of our keysyms, built once per display. Both Shift
// keys (and both Ctrl keys) are collected, so either one counts.
struct KeyTable {
    // The display the codes came from; KeyTableFor builds a new table when asked about a different
    // one.
    Display* display = nullptr;
    // Slot order is shared with Slot(), the kKeys array in InputKeyOfKeycode and the fixed indices
    // in ReadInputState; all of them must change together.
    std::array<std::vector<int>, 6> codes;  // Shift, Control, Space, Escape, F2, F3
};

KeyTable BuildKeyTable(Display* d) {
    KeyTable table;
    table.display = d;
    int minCode = 0, maxCode = 0;
    // Fetches the whole keycode range in one request; with a range of 8 to 255 that is 248 rows of
    // perCode keysyms each.
    XDisplayKeycodes(d, &minCode, &maxCode);
    int perCode = 0;
    KeySym* syms =
        XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    if (!syms) return table;
    for (int code = minCode; code <= maxCode; ++code) {
        for (int i = 0; i < perCode; ++i) {
            // The mapping is one row per keycode with perCode columns; with minCode 8 and perCode
            // 4, keycode 10's row starts at index 8.
            const KeySym s = syms[(code - minCode) * perCode + i];
            int slot = -1;
            if (s == XK_Shift_L || s == XK_Shift_R)
                slot = 0;
            else if (s == XK_Control_L || s == XK_Control_R)
                slot = 1;
            else if (s == XK_space)
                slot = 2;
            else if (s == XK_Escape)
                slot = 3;
            else if (s == XK_F2)
                slot = 4;
            else if (s == XK_F3)
                slot = 5;
            if (slot >= 0) {
                table.codes[slot].push_back(code);
                // A keycode joins at most one slot, chosen by the first of its columns that
                // matches, so it is listed once.
                break;
            }
        }
    }
    XFree(syms);
    return table;
}

const KeyTable& KeyTableFor(Display* d) {
    static KeyTable table;
    // Built on the first call and again whenever a different display is passed.
    if (table.display != d) table = BuildKeyTable(d);
    return table;
}

bool AnyDown(const char (&keymap)[32], const std::vector<int>& codes) {
    for (int code : codes)
        if (keymap[code / 8] & (1 << (code % 8))) return true;
    return false;
}

bool QueryPointer(Display* d, Point* cursor, unsigned* mask, bool* onWindow = nullptr) {
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned m = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &rootReturn, &child, &rootX, &rootY, &winX, &winY,
                       &m))
        return false;  // the pointer is on another X screen
    *cursor = Point{rootX, rootY};
    *mask = m;
    // `child` is the root's child that holds the pointer, None when the pointer is over the root
    // itself.
    if (onWindow) *onWindow = child != None;
    return true;
}

int Slot(InputKey key) {
    switch (key) {
        case InputKey::Shift:
            return 0;
        case InputKey::Ctrl:
            return 1;
        case InputKey::Space:
            return 2;
        case InputKey::Esc:
            return 3;
        case InputKey::F2:
            return 4;
        case InputKey::F3:
            return 5;
        case InputKey::LeftButton:
        case InputKey::Backspace:  // only the frozen picture's windows report it
            break;
    }
    // LeftButton and Backspace have no keycode slot, so callers treat -1 as "not a key".
    return -1;
}

}  // namespace

bool IsKeyDown(InputKey key) {
    Display* d = x11::PollingConnection();
    if (!d) return false;
    if (key == InputKey::LeftButton) {
        Point p;
        unsigned mask = 0;
        // The button state comes from the pointer query's mask, since the keymap holds only keys.
        return QueryPointer(d, &p, &mask) && (mask & kLeftButtonMask);
    }
    const int slot = Slot(key);
    if (slot < 0) return false;
    char keymap[32] = {};
    XQueryKeymap(d, keymap);
    return AnyDown(keymap, KeyTableFor(d).codes[static_cast<size_t>(slot)]);
}

Point GetCursorPos() {
    Point p;
    unsigned mask = 0;
    if (Display* d = x11::PollingConnection()) QueryPointer(d, &p, &mask);
    return p;
}

std::optional<InputKey> InputKeyOfKeycode(unsigned keycode) {
    Display* d = x11::PollingConnection();
    if (!d) return std::nullopt;
    const KeyTable& table = KeyTableFor(d);
    constexpr InputKey kKeys[] = {InputKey::Shift, InputKey::Ctrl, InputKey::Space,
                                  InputKey::Esc,   InputKey::F2,   InputKey::F3};
    for (size_t slot = 0; slot < table.codes.size(); ++slot) {
        for (int code : table.codes[slot])
            if (static_cast<unsigned>(code) == keycode) return kKeys[slot];
    }
    return std::nullopt;
}

std::vector<unsigned> KeycodesOf(InputKey key) {
    Display* d = x11::PollingConnection();
    const int slot = Slot(key);
    if (!d || slot < 0) return {};
    const std::vector<int>& codes = KeyTableFor(d).codes[static_cast<size_t>(slot)];
    return {codes.begin(), codes.end()};
}

InputState ReadInputState() {
    InputState s;
    Display* d = x11::PollingConnection();
    if (!d) return s;
    char keymap[32] = {};
    XQueryKeymap(d, keymap);
    const KeyTable& table = KeyTableFor(d);
    s.shift = AnyDown(keymap, table.codes[0]);
    s.control = AnyDown(keymap, table.codes[1]);
    s.space = AnyDown(keymap, table.codes[2]);
    s.escape = AnyDown(keymap, table.codes[3]);
    s.f2 = AnyDown(keymap, table.codes[4]);
    s.f3 = AnyDown(keymap, table.codes[5]);
    unsigned mask = 0;
    // When the pointer is on another screen, the cursor keeps its default and leftButton stays
    // false.
    if (QueryPointer(d, &s.cursor, &mask)) s.leftButton = (mask & kLeftButtonMask) != 0;
    return s;
}

namespace {

// The pointer query of every tick goes over a plain XCB connection of its own: one request
// and one reply, with fewer system calls than Xlib's reply handling makes.
struct XcbPolling {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    bool xwayland = false;
};

// XWayland sees the pointer only over X windows; elsewhere it keeps the last place it saw.
// Not every XWayland offers its own extension; every one names its outputs XWAYLAND<n>.
bool IsXWayland(Display* d) {
    if (!d) return false;
    int opcode = 0, event = 0, error = 0;
    // The extension answers at once where it exists; otherwise the RANDR output names are checked.
    if (XQueryExtension(d, "XWAYLAND", &opcode, &event, &error)) return true;
    if (!XQueryExtension(d, "RANDR", &opcode, &event, &error)) return false;
    bool named = false;
    if (XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d))) {
        for (int i = 0; i < res->noutput && !named; ++i) {
            if (XRROutputInfo* info = XRRGetOutputInfo(d, res, res->outputs[i])) {
                // Only the first eight characters are compared, so "XWAYLAND0" and "XWAYLAND12"
                // both match.
                named = std::strncmp(info->name, "XWAYLAND", 8) == 0;
                XRRFreeOutputInfo(info);
            }
        }
        XRRFreeScreenResources(res);
    }
    return named;
}

const XcbPolling& XcbPollingConnection() {
    static const XcbPolling polling = [] {
        XcbPolling p;
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) return p;
        int screenNumber = 0;
        // xcb_connect returns a connection object even when it fails, so the error must be checked
        // and the object disconnected.
        xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return p;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // The screen number comes from $DISPLAY; ":0.1" skips one screen, and a number past the
        // last screen gives up.
        for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
        if (it.rem == 0) {
            xcb_disconnect(c);
            return p;
        }
        p.connection = c;
        p.root = it.data->root;
        // The XWayland check runs once, over the Xlib polling connection, and is cached in the
        // static.
        p.xwayland = IsXWayland(x11::PollingConnection());
        return p;
    }();
    return polling;
}

void FillFromMask(PointerState& s, unsigned mask) {
    s.leftButton = (mask & kLeftButtonMask) != 0;
    s.shift = (mask & ShiftMask) != 0;
    s.control = (mask & ControlMask) != 0;
}

}  // namespace

bool XServerIsXWayland() {
    if (const XcbPolling& p = XcbPollingConnection(); p.connection) return p.xwayland;
    // Without the XCB connection, the check falls back to the Xlib polling connection and runs on
    // every call.
    return IsXWayland(x11::PollingConnection());
}

PointerState ReadPointerState() {
    PointerState s;
    if (const XcbPolling& p = XcbPollingConnection(); p.connection) {
        const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(p.connection, p.root);
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(p.connection, cookie, nullptr), &std::free);
        // A failed reply, or a pointer on another screen, leaves every field at its default,
        // including onWindow false.
        if (reply && reply->same_screen) {
            s.cursor = Point{reply->root_x, reply->root_y};
            // A pointer on no window is still where the X server says, but for XWayland's.
            s.onWindow = reply->child != XCB_NONE || !p.xwayland;
            FillFromMask(s, reply->mask);
        }
        return s;
    }
    Display* d = x11::PollingConnection();
    unsigned mask = 0;
    if (d && QueryPointer(d, &s.cursor, &mask, &s.onWindow)) {
        FillFromMask(s, mask);
        // Computed on the first call that reaches this fallback, then reused.
        static const bool xwayland = IsXWayland(d);
        if (!xwayland) s.onWindow = true;
    }
    return s;
}

}  // namespace torvenik
