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
    return std::string(
               "torvenik: this is a Wayland session: the desktop shows the pointer and "
               "keys only over X11 (XWayland) windows, so a measurement started on the "
               "desktop goes on on a still picture of it, as with ") +
           kFrozenModeCommand + " (frozen screen) in the main window";
}

std::string WaylandSessionNotice() {
    return std::string(
               "Wayland のセッションです。デスクトップの上で測定を始めると、"
               "メインウィンドウの「") +
           kFrozenModeCommand +
           "」と同じように画面を固定し、その画像の上で測ります。キーの使い方は同じです。"
           "初めて画面を取り込むとき、デスクトップが許可を確認することがあります。";
}

}  // namespace torvenik
