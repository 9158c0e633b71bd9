#!/usr/bin/env bash
# Shared by the desktop scripts: runs the script as an ordinary user (the compositors
# refuse root or need a user's runtime folder), a private session bus, and clean-up.
# The scripts install what they need through apt (as root) before anything starts.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TORVENIK_SRC=$top
export TORVENIK_BIN=${TORVENIK_BIN:-$top/build/src/app/torvenik}

# install_packages PACKAGE...: what is missing, through apt (root only).
install_packages() {
  local missing=() p
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ "${#missing[@]}" -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || { echo "missing packages (run as root to install): ${missing[*]}" >&2; exit 1; }
  apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
}

# as_user SCRIPT ARGS...: as root, runs SCRIPT as nobody with a runtime folder and home
# of its own, and exits with its status; as anyone else, returns.
as_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  local work rc
  work=$(mktemp -d /tmp/torvenik-desktop.XXXXXX)
  chmod 755 "$work"
  chown nobody:nogroup "$work"  # the script leaves its pictures there
  mkdir -m 700 "$work/run" "$work/home"
  chown nobody:nogroup "$work/run" "$work/home"
  [ -x "$TORVENIK_BIN" ] || { echo "build Torvenik first (tools/build.sh): $TORVENIK_BIN" >&2; exit 1; }
  DESKTOP_WORK=$work TORVENIK_BIN=$TORVENIK_BIN \
    setpriv --reuid=65534 --regid=65534 --clear-groups --reset-env \
    env LANG=C.UTF-8 GRANTED_FIRST="${GRANTED_FIRST:-}" DESKTOP_WORK="$work" TORVENIK_BIN="$TORVENIK_BIN" DESKTOP_SHOTS="${DESKTOP_SHOTS:-$work}" E2E_KEEP=1 \
    DESKTOP_MEASURE="${DESKTOP_MEASURE:-}" PATH=/usr/local/bin:/usr/bin:/bin bash "$@"
  rc=$?
  echo "logs and pictures: $work"
  exit $rc
}

# user_session: HOME and XDG_RUNTIME_DIR from as_user, a private session bus.
user_session() {
  export HOME="$DESKTOP_WORK/home" XDG_RUNTIME_DIR="$DESKTOP_WORK/run"
  unset DISPLAY WAYLAND_DISPLAY
  pids=()
  trap cleanup EXIT
  dbus-daemon --session --nofork --print-address >"$HOME/bus.address" 2>"$HOME/bus.log" &
  pids+=($!)
  wait_for test -s "$HOME/bus.address" || fail "no session bus"
  export DBUS_SESSION_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$HOME/bus.address")
}

cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
}
fail() { echo "FAIL: $*" >&2; for f in "$HOME"/*.log; do echo "== $f"; tail -n 20 "$f"; done >&2; exit 1; }
# wait_for CMD...: up to 30 s.
wait_for() { local i; for i in $(seq 1 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
wayland_socket() { ls "$XDG_RUNTIME_DIR" | grep -m1 '^wayland-[0-9]*$'; }
now_ms() { date +%s%3N; }

# start_portal: xdg-desktop-portal on the session bus, which starts the backends the
# XDG_CURRENT_DESKTOP names and gives them the displays.
start_portal() {
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    || fail "the bus took no environment"
  /usr/libexec/xdg-desktop-portal -v >"$HOME/xdp.log" 2>&1 &
  pids+=($!)
  wait_for grep -q 'org.freedesktop.portal.Desktop acquired' "$HOME/xdp.log" || fail "the portal did not start"
  grep 'providing portal' "$HOME/xdp.log" | sed 's/^/portal: /'
}

# xwayland_display FILE: waits for the X display a program of the desktop wrote to FILE.
xwayland_display() {
  wait_for grep -q '^:' "$1" || fail "no XWayland display"
  head -n1 "$1"
}
