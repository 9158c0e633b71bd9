/*
 * Thin Xlib helpers for reading window properties and listing top-level windows. ReadLongs and
 * ReadBytes both go through ReadProperty, which fetches with XGetWindowProperty and keeps only
 * data of the wanted format. It frees Xlib's buffer after the callback has copied out of it, so
 * callers get owned copies. TopLevelWindows prefers the window manager's client list and falls
 * back to the root's children. WindowViewable and RootRectOf report false or nullopt when the
 * window's attributes cannot be read.
 */
#include "platform/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace torvenik::x11 {

unsigned long InternAtom(Display* d, const char* name) {
    return XInternAtom(d, name, False);
}

namespace {

// Reads up to `maxItems` items of a property stored in `wantedFormat` bits (8 or 32) and
// hands them to `take`; absent, of another format, or on a window that is gone: nothing.
template <class Take>
void ReadProperty(Display* d, unsigned long window, const char* property, long maxItems,
                  int wantedFormat, Take&& take) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, InternAtom(d, property), 0, maxItems, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == wantedFormat) {
        take(data, count);
    }
    // The buffer is freed even when its format was rejected.
    if (data) XFree(data);
}

}  // namespace

std::vector<unsigned long> ReadLongs(Display* d, unsigned long window, const char* property) {
    std::vector<unsigned long> values;
    // Up to 64K values; format 32 data come back as an array of long.
    ReadProperty(d, window, property, 65536, 32, [&](unsigned char* data, unsigned long count) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    });
    return values;
}

std::string ReadBytes(Display* d, unsigned long window, const char* property) {
    std::string bytes;
    // XGetWindowProperty counts this length in 32-bit units, so up to 16384 bytes of title come
    // back.
    ReadProperty(d, window, property, 4096, 8, [&](unsigned char* data, unsigned long count) {
        bytes.assign(reinterpret_cast<const char*>(data), count);
    });
    return bytes;
}

std::vector<unsigned long> TopLevelWindows(Display* d) {
    const Window root = DefaultRootWindow(d);
    std::vector<unsigned long> windows = ReadLongs(d, root, "_NET_CLIENT_LIST");
    // The root's children are used only when the client list is empty or absent.
    if (!windows.empty()) return windows;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) && children)
        windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

bool WindowViewable(Display* d, unsigned long window) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
}

std::optional<WindowRect> RootRectOf(Display* d, unsigned long window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, window, &a)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin (0, 0) to the root gives its position; the width and height
    // are inside the border.
    if (!XTranslateCoordinates(d, window, a.root, 0, 0, &x, &y, &child)) return std::nullopt;
    return WindowRect{x, y, a.width, a.height};
}

}  // namespace torvenik::x11
