#!/usr/bin/env bash
# The desktop picture through the real desktop portal: a headless sway (a wlroots
# compositor) with XWayland, xdg-desktop-portal with its wlr backend (Screenshot) and its
# gtk backend (Access), pipewire (which the wlr backend needs), all on a private session bus.
# One picture is taken through the program's session source (desktop_picture_probe) and must
# show sway's background colour all over: XWayland's own copy of the screen shows black
# where no X window is. sway refuses to run as root: as root, the test runs as nobody.
# Skips (77) when the packages are missing: sway xwayland xdg-desktop-portal
# xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire dbus-bin grim (the wlr backend's
# picture taker).
# Usage: real_portal_test.sh PROBE
set -uo pipefail
probe=${1:?usage: real_portal_test.sh PROBE}
for tool in sway Xwayland pipewire dbus-daemon dbus-update-activation-environment \
            /usr/libexec/xdg-desktop-portal \
            /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk grim; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ "$(id -u)" -eq 0 ]; then
  work=$(mktemp -d /tmp/torvenik-portal.XXXXXX)
  chmod 755 "$work"
  cp "$probe" "$0" "$work/"
  mkdir -m 700 "$work/run" "$work/home"
  chown nobody:nogroup "$work/run" "$work/home"
  # (The tests' own fontconfig, when one is set, is root's and private: nobody uses the
  # system's; nothing here compares text.)
  env -u FONTCONFIG_FILE -u TORVENIK_TEST_FONTCONFIG \
    setpriv --reuid=65534 --regid=65534 --clear-groups bash "$work/$(basename "$0")" "$work/$(basename "$probe")"
  rc=$?
  rm -rf "$work"
  exit $rc
fi

work=$(dirname "$probe")
[ -d "$work/run" ] || { work=$(mktemp -d /tmp/torvenik-portal.XXXXXX); mkdir -m 700 "$work/run" "$work/home"; }
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
# The test names its backends, whatever other desktops' portals are installed (GNOME's and
# KDE's would otherwise answer for a desktop they share a name with): wlr for Screenshot,
# gtk for the rest (Access, which the portal asks for). The portal reads only our own
# descriptions (XDG_DESKTOP_PORTAL_DIR, which xdg-desktop-portal 1.16 honours), each used
# in "sway" alone; newer portals choose by the portals.conf in our own XDG_CONFIG_HOME.
export XDG_CURRENT_DESKTOP=sway XDG_CONFIG_HOME="$HOME/config"
export XDG_DESKTOP_PORTAL_DIR="$HOME/portals"
mkdir -p "$XDG_DESKTOP_PORTAL_DIR" "$XDG_CONFIG_HOME/xdg-desktop-portal"
for backend in wlr gtk; do
  sed 's/^UseIn=.*/UseIn=sway/' "/usr/share/xdg-desktop-portal/portals/$backend.portal" \
    >"$XDG_DESKTOP_PORTAL_DIR/$backend.portal" || { echo "SKIP: no $backend.portal"; exit 77; }
done
printf '[preferred]\ndefault=gtk\norg.freedesktop.impl.portal.Screenshot=wlr\norg.freedesktop.impl.portal.ScreenCast=wlr\n' \
  >"$XDG_CONFIG_HOME/xdg-desktop-portal/sway-portals.conf"
unset DISPLAY WAYLAND_DISPLAY
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; for f in "$HOME"/*.log; do echo "== $f"; tail -n 15 "$f"; done >&2; exit 1; }
wait_for() { local i; for i in $(seq 1 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }

dbus-daemon --session --nofork --print-address >"$HOME/bus.address" 2>"$HOME/bus.log" &
pids+=($!)
wait_for test -s "$HOME/bus.address" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$HOME/bus.address")

printf 'xwayland force\noutput HEADLESS-1 resolution 800x600 bg #3366aa solid_color\n' >"$HOME/sway.conf"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$HOME/sway.conf" >"$HOME/sway.log" 2>&1 &
pids+=($!)
socket() { ls "$XDG_RUNTIME_DIR" | grep -m1 '^wayland-[0-9]*$'; }
wait_for socket || fail "sway did not start"
export WAYLAND_DISPLAY; WAYLAND_DISPLAY=$(socket)
# XWayland's display, as sway gives it to the programs it starts.
export SWAYSOCK
swaysock() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n1 | grep .; }
wait_for swaysock || fail "sway offers no IPC socket"
SWAYSOCK=$(swaysock)
swaymsg exec "echo \$DISPLAY >$HOME/display" >/dev/null || fail "swaymsg failed"
wait_for grep -q '^:' "$HOME/display" || fail "sway started no XWayland"
export DISPLAY; DISPLAY=$(cat "$HOME/display")

# The portal starts its backends through the bus, which must give them the displays.
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP XDG_CONFIG_HOME \
  || fail "the bus took no environment"
pipewire >"$HOME/pipewire.log" 2>&1 &
pids+=($!)
/usr/libexec/xdg-desktop-portal -v >"$HOME/xdp.log" 2>&1 &
pids+=($!)
# The portal takes the bus name only once every backend has answered; on a loaded machine
# that has taken over 20 s, so it gets a minute.
wait_long() { local i; for i in $(seq 1 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
wait_long grep -q 'org.freedesktop.portal.Desktop acquired' "$HOME/xdp.log" \
  || fail "the portal did not start within a minute"
grep -q 'providing portal org.freedesktop.portal.Screenshot' "$HOME/xdp.log" \
  || fail "the portal offers no Screenshot here"
! grep -E -i 'desktop\.(gnome|kde)|gnome-shell' "$HOME/xdp.log" \
  || fail "the portal uses a backend other than wlr and gtk"

out=$(QT_QPA_PLATFORM=xcb "$probe" "$HOME/desk.png" 2>&1) || fail "no picture: $out"
echo "$out"
[ "${out%%:*}" = portal ] || fail "the picture came from '${out%%:*}', not the portal"
colours=$(convert "$HOME/desk.png" -depth 8 -format %c histogram:info:)
[ "$(echo "$colours" | wc -l)" -eq 1 ] && echo "$colours" | grep -qi '#3366AA' \
  || fail "the portal's picture is not sway's background: $colours"
echo "PASS: the real portal's picture of sway's desktop, $(echo "$out" | cut -d' ' -f2)"
