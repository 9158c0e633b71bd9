#!/usr/bin/env bash
# Runs a command inside a private X desktop: Xvfb on a free display, openbox on it,
# a private runtime folder and HOME, so tests never touch the user's session or files.
# Everything started here is stopped when the command ends.
set -uo pipefail

disp=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || { echo "with_desktop: no free X display number" >&2; exit 1; }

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

Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${disp#:}" ] && break
  sleep 0.05
done
export DISPLAY="$disp"
export XDG_RUNTIME_DIR="$work/runtime"
export TORVENIK_TEST_HOME="$work/home"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# Wait until the window manager has taken the screen.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$@"
