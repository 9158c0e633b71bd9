/*
 * Works out from environment variables whether the session is Wayland or X11 and which Wayland
 * desktop runs, and builds the start-up texts for a Wayland session. SessionKindOf and
 * WaylandDesktopOf depend only on the strings they are given, and the Current variants pass them
 * getenv values. WaylandSessionNotice adds a part for each desktop to a shared text, and both
 * texts name kFrozenModeCommand.
 */
#include "platform/process/session_kind.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace torvenik {

SessionKind SessionKindOf(const char* xdg_session_type, const char* wayland_display) {
    // A non-empty WAYLAND_DISPLAY wins even over XDG_SESSION_TYPE "x11": ("x11", "wayland-0")
    // gives Wayland. An empty one counts as unset.
    if (wayland_display != nullptr && *wayland_display != '\0') return SessionKind::Wayland;
    // Exact, case-sensitive match: "Wayland" gives X11 here.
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

WaylandDesktop WaylandDesktopOf(const char* xdg_current_desktop) {
    if (xdg_current_desktop == nullptr) return WaylandDesktop::Other;
    const std::string_view list = xdg_current_desktop;
    size_t from = 0;
    // The `<=` lets the entry after the last ':' be read. For "ubuntu:GNOME", "ubuntu" fails, from
    // becomes 7, and "GNOME" gives Gnome. An empty string is read once as "" and gives Other.
    while (from <= list.size()) {
        // find gives npos when no ':' is left, and min turns that into the end of the string.
        const size_t end = std::min(list.find(':', from), list.size());
        std::string name(list.substr(from, end - from));
        // The unsigned char cast keeps tolower defined for bytes above 127.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "gnome") return WaylandDesktop::Gnome;
        if (name == "kde") return WaylandDesktop::Kde;
        if (name == "sway") return WaylandDesktop::Sway;
        // The first known name in list order wins: "sway:GNOME" gives Sway.
        from = end + 1;
    }
    return WaylandDesktop::Other;
}

WaylandDesktop CurrentWaylandDesktop() {
    return WaylandDesktopOf(std::getenv("XDG_CURRENT_DESKTOP"));
}

std::string WaylandSessionNotice(WaylandDesktop desktop) {
    const std::string common = std::string(
                                   "Wayland のセッションです。デスクトップの上で測定を始めると、"
                                   "メインウィンドウの「") +
                               kFrozenModeCommand +
                               "」と同じように画面を固定し、その画像の上で測ります。キーの使い方"
                               "は同じです。";
    switch (desktop) {
        case WaylandDesktop::Gnome:
            // GNOME Shell's dialog is modal over the whole desktop: our notice's button
            // cannot be reached while it is up.
            return common +
                   "初めて画面を取り込むときは、GNOME が自身の確認画面で許可を確認します。"
                   "その確認画面に先に答えてください。確認画面が出ている間は、Torvenik の"
                   "「キャンセル」は押せません。";
        case WaylandDesktop::Kde:
            return common +
                   "KDE は画面の取り込みの許可を確認しません。Meta+Alt+M を押すと、どの"
                   "ウィンドウの上からでも「" +
                   kFrozenModeCommand +
                   "」を始められます（システム設定の「ショートカット」で変えられます）。";
        case WaylandDesktop::Sway:
            // sway gives the keys to the window under the pointer: a Shift over the map
            // never reaches us.
            return common +
                   "sway ではキーがマウスの下のウィンドウに送られるため、地図の上で Shift を"
                   "押しても測定は始まりません。メインウィンドウの「" +
                   kFrozenModeCommand + "」を使ってください。";
        case WaylandDesktop::Other:
            break;
    }
    // Other leaves the switch and gets only the generic permission sentence.
    return common + "初めて画面を取り込むとき、デスクトップが許可を確認することがあります。";
}

}  // namespace torvenik
