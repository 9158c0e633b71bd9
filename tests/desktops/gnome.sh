#!/usr/bin/env bash
# Torvenik on a headless GNOME 43 (gnome-shell --headless with a virtual monitor, XWayland
# on demand) with its own portal (xdg-desktop-portal-gnome), on a private session bus and
# a private system bus. GNOME 43 has no GlobalShortcuts portal. The first picture asks the
# user for permission in a dialog of GNOME Shell's own: left unanswered, the portal gives
# up; asked again, the dialog is answered Allow through mutter's own input, as are the
# roads' pointer moves (mutter_input.py). Run by hand, as root (it installs what is
# missing, then runs the desktop as nobody):
#   tests/desktops/gnome.sh
source "$(dirname "$0")/session_lib.sh"
if [ "$(id -u)" -eq 0 ]; then
  install_packages gnome-shell xwayland xdg-desktop-portal xdg-desktop-portal-gnome \
    dbus-daemon dbus-bin libglib2.0-bin xdotool x11-utils imagemagick python3-gi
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

# mutter opens XWayland's socket itself: the one of ours in /tmp/.X11-unix made after this
# point (mutter takes over the number of a socket a stopped XWayland left behind).
touch "$HOME/x-before"
sleep 0.01
our_x_socket() {
  local s
  for s in $(find /tmp/.X11-unix -type s -user "$(id -u)" -newer "$HOME/x-before" -printf '%f\n'); do
    echo ":${s#X}"; return 0
  done
  return 1
}
# mutter_input.py places the pointer from the top left corner, where GNOME Shell's hot
# corner would open the overview.
gsettings set org.gnome.desktop.interface enable-hot-corners false || fail "gsettings took no setting"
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
# GNOME Shell starts in its overview, which takes the pointer and keys: Esc leaves it
# (mutter takes input once the Shell has started).
wait_for grep -q 'GNOME Shell started' "$HOME/shell.log" || fail "GNOME Shell did not start"
wait_for python3 "$TORVENIK_SRC/tests/desktops/mutter_input.py" key Escape || fail "mutter takes no input"
start_portal
# The portal's answers, for the log: when the permission dialog gives up, and with what.
dbus-monitor --session "type='signal',interface='org.freedesktop.portal.Request'" >"$HOME/responses.log" 2>&1 &
pids+=($!)

# The permission dialog is GNOME Shell's own (its Access portal), drawn on the stage
# where neither XWayland nor xdotool reach: it is answered through mutter's own input
# (RemoteDesktop), seen in GNOME Shell's pictures, and known to be up while the Shell has
# not yet answered the portal's AccessDialog call.
dbus-monitor --session "interface='org.freedesktop.impl.portal.Access',member='AccessDialog'" \
  "type='method_return',sender='org.gnome.Shell.Portal'" "type='error',sender='org.gnome.Shell.Portal'" \
  >"$HOME/access.log" 2>&1 &
pids+=($!)
MUTTER_INPUT="python3 $TORVENIK_SRC/tests/desktops/mutter_input.py"
# answer_permission allow|deny: Deny has the keyboard focus when the dialog opens, Allow
# is next; Esc denies.
cat >"$HOME/answer_permission" <<SCRIPT
#!/bin/bash
case \$1 in
  allow) exec $MUTTER_INPUT key Tab Return ;;
  deny) exec $MUTTER_INPUT key Escape ;;
esac
exit 2
SCRIPT
# asked_permission: succeeds while a dialog is up (a call not yet answered).
cat >"$HOME/asked_permission" <<SCRIPT
#!/bin/bash
for s in \$(grep member=AccessDialog "$HOME/access.log" | grep -o ' serial=[0-9]*' | cut -d= -f2); do
  grep -q "reply_serial=\$s\\\$" "$HOME/access.log" || exit 0
done
exit 1
SCRIPT
chmod +x "$HOME/answer_permission" "$HOME/asked_permission"
export ANSWER_PERMISSION="$HOME/answer_permission" ASKED_PERMISSION="$HOME/asked_permission"
# desktop_gave_up: the portal gave up on the dialog (its call to GNOME Shell timed out).
printf '#!/bin/bash\ngrep -q "Failed to show access dialog" "%s"\n' "$HOME/xdp.log" >"$HOME/desktop_gave_up"
chmod +x "$HOME/desktop_gave_up"
export DESKTOP_GAVE_UP="$HOME/desktop_gave_up"
export STORED_PERMISSION="gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
  --object-path /org/freedesktop/impl/portal/PermissionStore \
  --method org.freedesktop.impl.portal.PermissionStore.Lookup screenshot screenshot"
export FORGET_PERMISSION="gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
  --object-path /org/freedesktop/impl/portal/PermissionStore \
  --method org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot screenshot ''"
export DESKTOP_POINTER="$MUTTER_INPUT"
export DESKTOP_SHOT="$MUTTER_INPUT shot \"\$1\""
DESKTOP_NAME=GNOME bash ${DESKTOP_MEASURE:-"$TORVENIK_SRC/tests/desktops/measure.sh"}
