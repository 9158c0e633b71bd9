#!/usr/bin/env bash
# Runs a command on an X screen with two monitors side by side of different heights:
# left 1280x1024, right 1024x768 (override with TORVENIK_MONITORS="WxH WxH"), so that the
# right monitor has an area below it that no monitor shows. Xephyr with +xinerama joins
# its two -screen windows side by side (Xvfb's own +xinerama would stack both at 0,0); it
# runs inside the current X display (tools/with_desktop.sh gives one, 2400x1200 at least).
# openbox manages the new screen. Everything started here ends with the command.
set -uo pipefail
read -r left right <<<"${TORVENIK_MONITORS:-1280x1024 1024x768}"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT INT TERM

exec {displayfd}<> <(:)
Xephyr -displayfd "$displayfd" +xinerama -screen "$left" -screen "$right" -nolisten tcp \
  -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" number || { echo "with_two_monitors: Xephyr did not start" >&2; exit 1; }
exec {displayfd}<&-
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 400); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
