#pragma once
// Which kind of desktop session the program runs in. The program itself always talks to an
// X server (XWayland under Wayland), but under a Wayland compositor the X server sees the
// pointer and keys only over X windows and cannot copy what other windows show: there the
// desktop picture comes from the desktop portal instead, and the user is told once.
#include <string>

namespace torvenik {

enum class SessionKind { X11, Wayland };

// The main window's command that measures on a still picture of the whole desktop.
inline constexpr const char* kFrozenModeCommand = "画面を固定して測定";

// xdg_session_type and wayland_display are the values of XDG_SESSION_TYPE and
// WAYLAND_DISPLAY (null when unset). A Wayland compositor sets WAYLAND_DISPLAY for its
// clients; a login manager sets XDG_SESSION_TYPE. Either one naming Wayland is enough.
SessionKind SessionKindOf(const char* xdg_session_type, const char* wayland_display);
// The same for this process's environment.
SessionKind CurrentSessionKind();

// The Wayland desktops that differ in what the user meets: who asks for the permission to
// take pictures of the screen, whether a shortcut starts the frozen mode, where the keys go.
enum class WaylandDesktop { Gnome, Kde, Sway, Other };

// xdg_current_desktop is the value of XDG_CURRENT_DESKTOP (a ':'-separated list, null when
// unset); the first desktop of the list that the program knows counts.
WaylandDesktop WaylandDesktopOf(const char* xdg_current_desktop);
WaylandDesktop CurrentWaylandDesktop();

// The start-up notice of a Wayland session: one line for standard error, and the text the
// main window shows, which says what this desktop asks of the user.
std::string WaylandSessionLine();
std::string WaylandSessionNotice(WaylandDesktop desktop = WaylandDesktop::Other);

}  // namespace torvenik
