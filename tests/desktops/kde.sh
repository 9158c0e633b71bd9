#!/usr/bin/env bash
# Torvenik on a headless KDE Plasma 5.27 compositor (kwin_wayland --virtual, XWayland)
# with its own portal (xdg-desktop-portal-kde, whose GlobalShortcuts binds through the
# kglobalaccel that KWin carries). Debian's kwin_wayland carries a file capability
# (cap_sys_resource) that a container may refuse to exec: a copy without it runs. The
# shortcut is pressed through kglobalaccel's own D-Bus interface (invokeShortcut), as
# KWin does for a key press. The roads go through KWin's own pointer (compositor_pointer.py).
# Run by hand, as root (it installs what is missing, then runs the desktop as nobody):
#   tests/desktops/kde.sh
source "$(dirname "$0")/session_lib.sh"
if [ "$(id -u)" -eq 0 ]; then
  # The portal's dialogs are QML of Plasma's (without them they cannot show at all).
  install_packages kwin-wayland xwayland xdg-desktop-portal xdg-desktop-portal-kde \
    plasma-workspace qml-module-org-kde-kirigami2 qml-module-qtquick-controls2 \
    qml-module-qtquick-layouts qtwayland5 \
    dbus-daemon dbus-bin libglib2.0-bin xdotool x11-utils imagemagick
  as_user "$0"
fi
user_session
export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
cp /usr/bin/kwin_wayland "$HOME/kwin_wayland"  # the copy has no file capability
# xdg-desktop-portal-kde keeps every picture it takes in the user's Pictures folder and
# answers 1 (no picture) when that folder is missing, as it is in a new home.
mkdir -p "$HOME/Pictures"
t0=$(now_ms)
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$HOME/kwin_wayland" --virtual --xwayland --width 1280 --height 800 --socket wayland-kde \
  "sh -c 'echo \$DISPLAY >$HOME/display; echo \$\$ >$HOME/holder.pid; exec sleep infinity'" >"$HOME/kwin.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/wayland-kde" || fail "kwin_wayland did not start"
export WAYLAND_DISPLAY=wayland-kde
export DISPLAY; DISPLAY=$(xwayland_display "$HOME/display")
pids+=("$(cat "$HOME/holder.pid")")  # the program kwin started outlives it otherwise
auth=$(tr '\0' '\n' </proc/"$(cat "$HOME/holder.pid")"/environ | grep '^XAUTHORITY=' | cut -d= -f2-)
[ -n "$auth" ] && export XAUTHORITY=$auth
echo "kwin_wayland and XWayland up after $(( $(now_ms) - t0 )) ms (DISPLAY=$DISPLAY)"
start_portal
dbus-monitor --session "type='signal',interface='org.freedesktop.portal.Request'" >"$HOME/responses.log" 2>&1 &
pids+=($!)
# xdg-desktop-portal 1.16 asks nobody before a picture for a program outside a sandbox,
# and KDE's backend asks nothing either: no permission to store.
# The roads go through KWin's own pointer (its fake-input protocol, which KWin offers to
# anyone with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).
export DESKTOP_POINTER="env WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/wayland-kde python3 $TORVENIK_SRC/tests/desktops/compositor_pointer.py"
# XWayland's root window cannot be read under KWin: the pictures of the desktop come from
# the portal too (into the Pictures folder).
export PORTAL_PICTURES="$HOME/Pictures"
export DESKTOP_SHOT='before=$(ls "$PORTAL_PICTURES" | wc -l)
gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
  --method org.freedesktop.portal.Screenshot.Screenshot "" "{\"interactive\": <false>}" >/dev/null
for i in $(seq 100); do [ "$(ls "$PORTAL_PICTURES" | wc -l)" -gt "$before" ] && break; sleep 0.1; done
sleep 0.3
cp "$PORTAL_PICTURES/$(ls -t "$PORTAL_PICTURES" | head -n1)" "$1"'

# kglobalaccel's component for a program outside a sandbox, and the shortcut's action.
export PRESS_SHORTCUT='ga() { gdbus call --session --dest org.kde.kglobalaccel "$@"; }
for c in $(ga --object-path /kglobalaccel --method org.kde.KGlobalAccel.allComponents | grep -o "/component/[^'"'"']*"); do
  grep -q "frozen-screen" <<<"$(ga --object-path "$c" --method org.kde.kglobalaccel.Component.shortcutNames)" || continue
  echo "kglobalaccel: frozen-screen in $c"
  ga --object-path "$c" --method org.kde.kglobalaccel.Component.invokeShortcut frozen-screen default
  exit 0
done
echo "no kglobalaccel component holds frozen-screen" >&2; exit 1'
DESKTOP_NAME=KDE bash ${DESKTOP_MEASURE:-"$TORVENIK_SRC/tests/desktops/measure.sh"}
