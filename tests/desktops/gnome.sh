#!/usr/bin/env bash
# Torvenik on a headless GNOME 43 (gnome-shell --headless with a virtual monitor, XWayland
# on demand) with its own portal (xdg-desktop-portal-gnome), on a private session bus and
# a private system bus. GNOME 43 has no GlobalShortcuts portal. The first picture asks the
# user for permission; nobody answers, the desktop gives up, then the permission is stored
# as an Allow would store it and the measuring goes on. Run by hand, as root (it installs
# what is missing, then runs the desktop as nobody):
#   tests/desktops/gnome.sh
source "$(dirname "$0")/session_lib.sh"
if [ "$(id -u)" -eq 0 ]; then
  install_packages gnome-shell xwayland xdg-desktop-portal xdg-desktop-portal-gnome \
    dbus-daemon dbus-bin libglib2.0-bin xdotool x11-utils imagemagick
  as_user "$0"
fi
user_session
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
cat >"$HOME/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path=$XDG_RUNTIME_DIR/system_bus</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
CONF
dbus-daemon --config-file="$HOME/system.conf" --nofork --print-address >"$HOME/sysbus.address" 2>"$HOME/sysbus.log" &
pids+=($!)
wait_for test -s "$HOME/sysbus.address" || fail "no system bus"
export DBUS_SYSTEM_BUS_ADDRESS; DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$HOME/sysbus.address")

# mutter opens XWayland's socket itself: the new one of ours in /tmp/.X11-unix.
ls /tmp/.X11-unix >"$HOME/x-before"
our_x_socket() {
  local s
  for s in $(ls /tmp/.X11-unix | grep -vxFf "$HOME/x-before"); do
    [ -O "/tmp/.X11-unix/$s" ] && { echo ":${s#X}"; return 0; }
  done
  return 1
}
t0=$(now_ms)
gnome-shell --headless --virtual-monitor 1280x800 --wayland >"$HOME/shell.log" 2>&1 &
pids+=($!)
wait_for wayland_socket || fail "gnome-shell did not start"
export WAYLAND_DISPLAY; WAYLAND_DISPLAY=$(wayland_socket)
wait_for our_x_socket || fail "gnome-shell opened no XWayland socket"
export DISPLAY; DISPLAY=$(our_x_socket)
# mutter's XWayland lets in the clients with its cookie.
xauth_file() { ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1 | grep .; }
wait_for xauth_file || fail "no XWayland cookie"
export XAUTHORITY; XAUTHORITY=$(xauth_file)
wait_for gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
  --method org.freedesktop.DBus.Peer.Ping || fail "gnome-shell offers no screenshots"
echo "gnome-shell up after $(( $(now_ms) - t0 )) ms (WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY)"
start_portal
# The portal's answers, for the log: when the permission dialog gives up, and with what.
dbus-monitor --session "type='signal',interface='org.freedesktop.portal.Request'" >"$HOME/responses.log" 2>&1 &
pids+=($!)

# What the permission dialog's Allow stores: the screenshot permission of programs that
# run outside a sandbox (no application id).
export GRANT_PERMISSION="gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
  --object-path /org/freedesktop/impl/portal/PermissionStore \
  --method org.freedesktop.impl.portal.PermissionStore.SetPermission screenshot true screenshot '' \"['yes']\""
DESKTOP_NAME=GNOME bash ${DESKTOP_MEASURE:-"$TORVENIK_SRC/tests/desktops/measure.sh"}
