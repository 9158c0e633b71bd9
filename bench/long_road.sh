#!/usr/bin/env bash
# The X server's cost of one long traced road, on a private Xvfb + openbox desktop: the
# pointer sweeps the screen in columns a few pixels apart (always new ground, as a road
# across a map is, so the drawn line keeps growing) for ROAD_MINUTES minutes without a
# pause, and the X server's CPU (utime + stime from /proc/PID/stat) is taken over the first
# minute and over the last. Target: the last minute within 1.5x of the first (the server's
# work per sample stays flat however long the road is). The program's own CPU over the
# same minutes is printed too (no target).
# Run by hand (not part of ctest):  bench/long_road.sh [path/to/torvenik]
# ROAD_MINUTES (default 10, at least 2) sets the length; ROAD_KEEP=1 keeps the work folder
# (the program's output, a screenshot of the road at its end).
# Prints the figures and exits 1 when the target is missed, 2 when a figure could not be
# taken.
set -uo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${TORVENIK_ROAD_DESKTOP:-}" ]; then
  export TORVENIK_ROAD_DESKTOP=1
  exec "$top/tools/with_desktop.sh" bash "$top/bench/long_road.sh" "$@"
fi

bin=$(realpath "${1:-${TORVENIK_BIN:-$top/build/src/app/torvenik}}")
ROAD_MINUTES=${ROAD_MINUTES:-10}
source "$top/bench/desktop_lib.sh"
[ "$ROAD_MINUTES" -ge 2 ] || { echo "ROAD_MINUTES must be at least 2" >&2; exit 2; }
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 2; }
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
xserver=$(pgrep -P "$PPID" -x Xvfb | head -n1)
[ -n "$xserver" ] || { echo "the X server's process was not found beside this script" >&2; exit 2; }

work=$(mktemp -d /tmp/torvenik-long-road.XXXXXX)
pid=""
mover=""
cleanup() {
  [ -z "$mover" ] || { kill "$mover" 2>/dev/null; wait "$mover" 2>/dev/null; }
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  xdotool keyup shift ctrl 2>/dev/null
  if [ -n "${ROAD_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fresh_home "$work"

echo "program: $bin"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin" >"$work/run.log" 2>&1 &
pid=$!
win=$(wait_mapped) || { echo "the main window did not appear" >&2; exit 2; }
sleep 3 # start-up work done
set_scale_and_row "$win"

# The sweep: the main window hides once the road starts, so the whole screen is the map,
# less a margin. Columns from left to right, down one and up the next, a relative step of
# STEP pixels every 25 ms, 3 pixels left and right by turns: no two pixel rows of the line
# alike, as on a real road (straight vertical lines would make a region of a few bands
# however long, and cost the server nothing). The columns are as far apart as lets the
# sweep fill the time.
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF }
  END { print w, h }')
margin=40
STEP=8
column=$((screen_h - 2 * margin))
steps_per_column=$((column / STEP))
seconds=$((ROAD_MINUTES * 60))
columns=$((seconds * 1000 / 25 / steps_per_column + 1))
gap=$(((screen_w - 2 * margin) / columns))
[ "$gap" -ge 1 ] || gap=1
echo "screen ${screen_w}x${screen_h}: $columns columns ${gap} px apart, ${STEP} px every 25 ms"
read -r px py < <(xdotool getmouselocation --shell | awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 }
  END { print x, y }')
xdotool mousemove_relative -- "$((margin - px))" "$((margin - py))"
sleep 1
xdotool keydown shift; sleep 0.2; xdotool keyup shift; sleep 0.3

# One xdotool process per column (a few hundred in all), started back to back.
sweep() {
  local c dir=1 args=()
  for c in $(seq 1 "$columns"); do
    mapfile -t args < <(awk -v n="$steps_per_column" -v s="$((dir * STEP))" -v g="$gap" 'BEGIN {
      for (k = 1; k <= n; k++) printf "mousemove_relative\n--\n%d\n%d\nsleep\n0.025\n", (k % 2 ? 3 : -3), s
      printf "mousemove_relative\n--\n%d\n0\n", g
    }')
    xdotool "${args[@]}"
    dir=$((-dir))
  done
}
sweep &
mover=$!

t_start=$EPOCHREALTIME
take() { # prints "xserver_ticks program_ticks wall"
  echo "$(cpu_ticks "$xserver") $(cpu_ticks "$pid") $EPOCHREALTIME"
}
wait_until() { # seconds after the start
  local left
  left=$(awk -v s="$t_start" -v n="$EPOCHREALTIME" -v at="$1" 'BEGIN { d = s + at - n; print (d > 0 ? d : 0) }')
  sleep "$left"
}
read -r x0 p0 w0 < <(take)
wait_until 60
read -r x1 p1 w1 < <(take)
wait_until $(((ROAD_MINUTES - 1) * 60))
read -r x2 p2 w2 < <(take)
wait_until $((ROAD_MINUTES * 60))
read -r x3 p3 w3 < <(take)
kill -0 "$pid" 2>/dev/null || { echo "the program ended during the road" >&2; exit 2; }
[ -z "${ROAD_KEEP:-}" ] || import -window root "$work/road.png" 2>/dev/null
kill "$mover" 2>/dev/null
wait "$mover" 2>/dev/null
mover=""
xdotool keydown ctrl; sleep 0.2; xdotool keyup ctrl

first=$(cpu_percent "$x0" "$x1" "$w0" "$w1" 2)
last=$(cpu_percent "$x2" "$x3" "$w2" "$w3" 2)
prog_first=$(cpu_percent "$p0" "$p1" "$w0" "$w1" 2)
prog_last=$(cpu_percent "$p2" "$p3" "$w2" "$w3" 2)
ratio=$(awk -v a="$last" -v b="$first" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }')
echo "X server CPU, minute 1: $first % of a core; minute $ROAD_MINUTES: $last %; ratio $ratio (target <= 1.5)"
echo "program CPU, minute 1: $prog_first %; minute $ROAD_MINUTES: $prog_last % (no target)"
echo "X server resident memory at the end: $(awk '/^VmRSS:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$xserver/status")"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v r="$ratio" 'BEGIN { exit !(r + 0 == r && r <= 1.5) }' || exit 1
exit 0
