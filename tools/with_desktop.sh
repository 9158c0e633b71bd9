#!/usr/bin/env bash
# Runs a command inside a private X desktop: Xvfb on a free display, openbox on it,
# a private runtime folder and HOME, so tests never touch the user's session or files.
# Everything started here is stopped when the command ends.
# TORVENIK_SCREEN_SIZE (default 1280x1024) sets the size of the X screen, e.g. 3840x2160
# for a HiDPI desktop together with QT_SCALE_FACTOR=2.
# The desktop and the command see the tests' own fonts (tools/test_fonts.sh; the font set is
# chosen with TORVENIK_TEST_FONTS=ipa|noto|vlgothic), so the window manager's title bars and
# the program's windows are the same size on every machine.
set -uo pipefail
if [ -z "${TORVENIK_TEST_FONTCONFIG:-}" ] || [ "${FONTCONFIG_FILE:-}" != "$TORVENIK_TEST_FONTCONFIG" ]; then
  exec "$(dirname "$0")/test_fonts.sh" "$0" "$@"
fi

work=$(mktemp -d /tmp/torvenik-desktop.XXXXXX)
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display number itself and writes it to us, so several desktops
# started at once (parallel test runs in other work trees) never take the same number.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${TORVENIK_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" number || { echo "with_desktop: Xvfb did not start" >&2; exit 1; }
exec {displayfd}<&-
disp=":$number"
export DISPLAY="$disp"
# An X11 session whatever the developer's own is: under Wayland the program would take its
# desktop pictures from the portal of the developer's session.
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
export XDG_RUNTIME_DIR="$work/runtime"
export TORVENIK_TEST_HOME="$work/home"
# The window manager must take the screen: tests of placement, focus and frames rely on it.
# openbox is started again when it ends without taking it; up to 20 s in all.
wm_up="" wm_pid=""
for _ in $(seq 1 400); do
  if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    openbox >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
  fi
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm_up=1; break; }
  sleep 0.05
done
[ -n "$wm_up" ] || { echo "with_desktop: openbox did not take the screen:" >&2; tail -n 5 "$work/openbox.log" >&2; exit 1; }
"$@"
