#!/usr/bin/env bash
# Torvenik on a headless sway 1.7 with its own portal (xdg-desktop-portal-wlr, which runs
# grim for a screenshot). sway has no GlobalShortcuts portal. Run by hand, as root (it
# installs what is missing, then runs the desktop as nobody):
#   tests/desktops/sway.sh
source "$(dirname "$0")/session_lib.sh"
if [ "$(id -u)" -eq 0 ]; then
  install_packages sway xwayland xdg-desktop-portal xdg-desktop-portal-wlr grim pipewire \
    dbus-daemon dbus-bin xdotool x11-utils imagemagick
  as_user "$0"
fi
user_session
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
printf 'xwayland force\noutput HEADLESS-1 resolution 1280x800 bg #3366aa solid_color\n' >"$HOME/sway.conf"
t0=$(now_ms)
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$HOME/sway.conf" >"$HOME/sway.log" 2>&1 &
pids+=($!)
wait_for wayland_socket || fail "sway did not start"
export WAYLAND_DISPLAY; WAYLAND_DISPLAY=$(wayland_socket)
export SWAYSOCK; SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
swaymsg exec "echo \$DISPLAY >$HOME/display" >/dev/null || fail "swaymsg failed"
export DISPLAY; DISPLAY=$(xwayland_display "$HOME/display")
echo "sway and XWayland up after $(( $(now_ms) - t0 )) ms"
pipewire >"$HOME/pipewire.log" 2>&1 &
pids+=($!)
start_portal
# The roads go through sway's own pointer (its virtual pointer protocol), as a user's hand
# moves it; the script's pictures of the desktop: grim, as the portal takes them.
export DESKTOP_POINTER="env WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY python3 $TORVENIK_SRC/tests/desktops/compositor_pointer.py"
$DESKTOP_POINTER hold &
pids+=($!)
export DESKTOP_SHOT="WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY grim \"\$1\""
DESKTOP_NAME=sway bash ${DESKTOP_MEASURE:-"$TORVENIK_SRC/tests/desktops/measure.sh"}
