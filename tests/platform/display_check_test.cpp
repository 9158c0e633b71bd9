/*
 * Tests the start-up checks of the display environment. DisplayProblem refuses the start only when
 * no X display is named, and PlatformOverrideLine reports any Qt platform value other than xcb.
 * SessionKindOf picks X11 or Wayland from the session type and the Wayland display, and
 * WaylandDesktopOf maps the desktop name to one of the known Wayland desktops. The notices are
 * checked both for the words each must contain and for the words it must leave out. Every line
 * meant for the console must have no newline in it.
 */
#include "platform/x11/display_check.h"

#include <gtest/gtest.h>

#include "platform/process/session_kind.h"

namespace torvenik {
namespace {

// Only a missing X display is refused: an empty DISPLAY counts as unset. When a Wayland display is
// also present, the message must name Wayland instead of the plain DISPLAY text.
TEST(DisplayProblem, OnlyAMissingXDisplayStopsTheStart) {
    struct Case {
        const char* display;
        const char* wayland;
        bool refused;
        const char* mentions;
    };
    // The expected text is only searched for when the start is refused, so the empty strings in
    // the accepted rows are never used.
    const Case cases[] = {
        {":0", nullptr, false, ""},
        {":1", "wayland-0", false, ""},  // XWayland serves
        {nullptr, nullptr, true, "DISPLAY is not set"},
        {"", nullptr, true, "DISPLAY is not set"},
        {nullptr, "wayland-0", true, "Wayland"},  // Wayland without X
        {"", "wayland-0", true, "Wayland"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = DisplayProblem(c.display, c.wayland);
        EXPECT_EQ(problem.has_value(), c.refused) << (c.display ? c.display : "(unset)");
        if (problem) {
            EXPECT_NE(problem->find(c.mentions), std::string::npos) << *problem;
            EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
        }
    }
}

// Null, empty and "xcb" give no line. Any other value gives a single line that names the value it
// saw.
TEST(DisplayProblem, AnyPlatformButX11IsSetAsideAndSaidSo) {
    struct Case {
        const char* qt_platform;
        bool said;
    };
    const Case cases[] = {
        {nullptr, false},  {"", false},           {"xcb", false},
        {"wayland", true}, {"wayland-egl", true}, {"offscreen", true},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> line = PlatformOverrideLine(c.qt_platform);
        EXPECT_EQ(line.has_value(), c.said) << (c.qt_platform ? c.qt_platform : "(unset)");
        if (line) {
            EXPECT_NE(line->find(c.qt_platform), std::string::npos) << *line;
            EXPECT_EQ(line->find('\n'), std::string::npos) << "one line";
        }
    }
}

// Only the exact lower-case "wayland" session type counts. Any non-empty Wayland display makes the
// session Wayland, even when the session type says x11.
TEST(SessionKind, WaylandWhenTheCompositorOrTheLoginSaysSo) {
    struct Case {
        const char* session_type;
        const char* wayland_display;
        SessionKind kind;
    };
    // Each row is a pair of session type and Wayland display, with null standing for an unset
    // variable and the expected kind last.
    const Case cases[] = {
        {nullptr, nullptr, SessionKind::X11},
        {"x11", nullptr, SessionKind::X11},
        {"tty", "", SessionKind::X11},  // an empty WAYLAND_DISPLAY names nothing
        {"", nullptr, SessionKind::X11},
        {"Wayland", nullptr, SessionKind::X11},  // the value is lower case by convention only
        {"wayland", nullptr, SessionKind::Wayland},
        {nullptr, "wayland-0", SessionKind::Wayland},
        {"x11", "wayland-1", SessionKind::Wayland},  // a nested compositor in an X session
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionKindOf(c.session_type, c.wayland_display), c.kind)
            << (c.session_type ? c.session_type : "(unset)") << " / "
            << (c.wayland_display ? c.wayland_display : "(unset)");
    }
}

// Both the short line and the full notice must name the frozen-mode command, but only the short
// line is held to a single line.
TEST(SessionKind, TheNoticeNamesTheFrozenModeCommand) {
    const std::string command = kFrozenModeCommand;
    EXPECT_NE(WaylandSessionLine().find(command), std::string::npos);
    EXPECT_NE(WaylandSessionNotice().find(command), std::string::npos);
    EXPECT_EQ(WaylandSessionLine().find('\n'), std::string::npos) << "one line";
}

// Each desktop's notice says what that desktop asks of the user, and nothing another
// desktop does: KDE asks no permission and binds the shortcut, GNOME asks in its own dialog.
TEST(SessionKind, TheNoticeSaysWhatEachDesktopAsks) {
    // says must appear in the notice and never must not; current is handed straight to
    // WaylandDesktopOf.
    const struct Case {
        const char* current;  // XDG_CURRENT_DESKTOP
        WaylandDesktop desktop;
        const char* says;
        const char* never;
    } cases[] = {
        {"GNOME", WaylandDesktop::Gnome, "GNOME が自身の確認画面で許可を確認します", "Meta+Alt+M"},
        {"ubuntu:GNOME", WaylandDesktop::Gnome, "確認画面が出ている間は", "KDE"},
        {"KDE", WaylandDesktop::Kde, "Meta+Alt+M", "確認画面"},
        {"kde", WaylandDesktop::Kde, "許可を確認しません", "GNOME"},
        {"sway", WaylandDesktop::Sway, "Shift を押しても測定は始まりません", "Meta+Alt+M"},
        {"Hyprland", WaylandDesktop::Other, "許可を確認することがあります", "Meta+Alt+M"},
        {nullptr, WaylandDesktop::Other, "許可を確認することがあります", "GNOME"},
    };
    for (const Case& c : cases) {
        const char* name = c.current ? c.current : "(unset)";
        // The rows show that the desktop name is matched without regard to case ("kde") and inside
        // a colon-separated list ("ubuntu:GNOME"). Names it does not know, and an unset variable,
        // give Other.
        EXPECT_EQ(WaylandDesktopOf(c.current), c.desktop) << name;
        const std::string notice = WaylandSessionNotice(c.desktop);
        EXPECT_NE(notice.find(c.says), std::string::npos) << name;
        EXPECT_EQ(notice.find(c.never), std::string::npos) << name;
        // Whatever the desktop, the notice must still point to the frozen-mode command.
        EXPECT_NE(notice.find(kFrozenModeCommand), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace torvenik
