#pragma once
// Internal to src/platform: reading window properties and walking top-level windows.
// Window and Atom are unsigned long in Xlib; they are spelled so here to keep X11
// headers out of files that also include Qt.
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "platform/x11/x11_display.h"

namespace torvenik::x11 {

unsigned long InternAtom(Display* d, const char* name);

// 32-bit-format property values (WINDOW, ATOM, CARDINAL lists); empty when absent or
// when the window is gone.
std::vector<unsigned long> ReadLongs(Display* d, unsigned long window, const char* property);

// An 8-bit-format property (a window title) as its bytes; empty when absent.
std::string ReadBytes(Display* d, unsigned long window, const char* property);

// The managed top-level windows: _NET_CLIENT_LIST, or, when the window manager keeps
// none, the root window's children.
std::vector<unsigned long> TopLevelWindows(Display* d);

bool WindowViewable(Display* d, unsigned long window);

// The window's rectangle in root coordinates (border excluded); nullopt when it is gone.
std::optional<WindowRect> RootRectOf(Display* d, unsigned long window);

}  // namespace torvenik::x11
