#include "platform/process/session_kind.h"

#include <cstdlib>
#include <cstring>

namespace torvenik {

SessionKind SessionKindOf(const char* xdg_session_type, const char* wayland_display) {
    if (wayland_display != nullptr && *wayland_display != '\0') return SessionKind::Wayland;
    if (xdg_session_type != nullptr && std::strcmp(xdg_session_type, "wayland") == 0)
        return SessionKind::Wayland;
    return SessionKind::X11;
}

SessionKind CurrentSessionKind() {
    return SessionKindOf(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
}

std::string WaylandSessionLine() {
    return std::string("torvenik: this is a Wayland session: live measuring sees the pointer and "
                       "keys only over X11 (XWayland) windows; to measure over any window use ") +
           kFrozenModeCommand + " (frozen screen) in the main window";
}

std::string WaylandSessionNotice() {
    return std::string("Wayland のセッションです。ふだんの測定では、X11 のウィンドウの上でだけ"
                       "マウスとキーを読み取れます。ほかのウィンドウやデスクトップの上で測るときは、"
                       "メインウィンドウの「") +
           kFrozenModeCommand + "」を使ってください。";
}

}  // namespace torvenik
