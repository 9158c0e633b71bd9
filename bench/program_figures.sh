#!/usr/bin/env bash
# Figures of the running program on a private Xvfb + openbox desktop, against its targets:
#   - at rest with a scale set (the scale label shown, pointer still) for REST_SECONDS:
#     wake-ups (voluntary context switches of all its threads) under 1 a second, and CPU
#     (utime + stime from /proc/PID/stat) no higher than a bare C loop's that only sleeps
#     50 ms at a time (bench/sleep_loop.c), measured beside it in the same seconds
#   - tick period with the pointer moving on a circle (the label following it) and while a
#     road is traced: median 50-52 ms, 99th percentile < 60 ms; CPU of both, no target
#   - CPU while tracing, the drawn road on and off (fresh programs in turn), the program's
#     and the X server's: no target
#   - CPU of the program and the X server with the scale capture armed and the pointer
#     moving 10 times a second, the loupe on and off (fresh programs in turn): the loupe
#     adds at most 1 % of a core
#   - exec to the main window mapped, median over STARTS fresh starts: under 500 ms
#   - peak resident memory (VmHWM) after a measurement with a pause: under 80 MB
#   - one engine tick on a fake host (engine_tick_bench), median: under 1 us
# Run by hand (not part of ctest):  bench/program_figures.sh [path/to/torvenik]
# REST_SECONDS, CIRCLE_SECONDS, MEASURE_SECONDS and STARTS change the lengths;
# FIGURES_FONTS="ipa noto" (any of ipa, noto, vlgothic, system) also starts the program
# STARTS times under each font set, the sets taking turns, and compares start and resident
# memory to the first set's (target: within 10 %), and the CPU time its threads spent until
# a second after the window was mapped (no target: the same start without the waits a busy
# machine adds). A set is a private fontconfig with the
# desktop's rules but only the program's IPA fonts and the set's own; system is the
# machine's fontconfig as it stands. FIGURES_FONTS_ONLY=1 stops after that comparison.
# FIGURES_KEEP=1 keeps the tick log, the program's output and screenshots in the work folder.
# The pointer is moved as a mouse moves it (relative motion, which the X server reports as
# raw motion); an absolute jump (a warp) is no input the program waits for at rest.
# Prints every figure and exits 1 when a target is missed, 2 when a figure could not be taken.
set -uo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${TORVENIK_FIGURES_DESKTOP:-}" ]; then
  export TORVENIK_FIGURES_DESKTOP=1
  exec "$top/tools/with_desktop.sh" bash "$top/bench/program_figures.sh" "$@"
fi

bin=$(realpath "${1:-${TORVENIK_BIN:-$top/build/src/app/torvenik}}")
build=$(realpath "$(dirname "$bin")/../..")
tick_bench=${TORVENIK_TICK_BENCH:-$build/bench/engine_tick_bench}
REST_SECONDS=${REST_SECONDS:-60}
CIRCLE_SECONDS=${CIRCLE_SECONDS:-10}
MEASURE_SECONDS=${MEASURE_SECONDS:-20}
STARTS=${STARTS:-7}
source "$top/bench/desktop_lib.sh"

command -v xwininfo >/dev/null || { echo "xwininfo is missing" >&2; exit 2; }
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 2; }
command -v cc >/dev/null || { echo "cc is missing (for the bare sleeping loop)" >&2; exit 2; }

work=$(mktemp -d /tmp/torvenik-figures.XXXXXX)
pid=""
loop_pid=""
stop_program() {
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null
  local i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}
cleanup() {
  stop_program
  [ -z "$loop_pid" ] || { kill "$loop_pid" 2>/dev/null; wait "$loop_pid" 2>/dev/null; }
  xdotool keyup shift ctrl space 2>/dev/null
  if [ -n "${FIGURES_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

missed=0
broken=0
# verdict NAME OK(0/1) TEXT
verdict() {
  if [ "$2" -eq 1 ]; then
    printf '%-34s %s  ok\n' "$1" "$3"
  else
    printf '%-34s %s  MISSED\n' "$1" "$3"
    missed=1
  fi
}
broken() { echo "could not take: $*" >&2; broken=1; }

# stats: numbers on stdin -> "n median p99 max" (nearest-rank percentile).
stats() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      if (NR == 0) { print "0 nan nan nan"; exit }
      med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      r = int(0.99 * NR); if (r < 0.99 * NR) r++
      printf "%d %.2f %.2f %.2f\n", NR, med, v[r], v[NR]
    }'
}
# within LOW X HIGH (floats; LOW empty for no lower bound)
below() { awk -v x="$1" -v h="$2" 'BEGIN { exit !(x == x + 0 && x < h) }'; }
between() { awk -v l="$1" -v x="$2" -v h="$3" 'BEGIN { exit !(x == x + 0 && x >= l && x <= h) }'; }

# A fresh HOME and runtime folder for every start: nothing from an earlier run is read.
fresh_session() {
  local s
  s=$(mktemp -d "$work/session.XXXXXX")
  fresh_home "$s"
}

# Voluntary context switches of all the process's threads: each is a sleep ended by a
# wake-up (a timer, a socket, another thread).
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s }'; }
# Nanoseconds on a CPU of all the process's threads (the scheduler's own account, finer
# than the 10 ms steps of utime + stime, which leave a sleeping process at 0).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
per_second() { awk -v a="$1" -v b="$2" -v w0="$3" -v w1="$4" 'BEGIN { printf "%.2f", (b - a) / (w1 - w0) }'; }

echo "program: $bin"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# ---- Start to main window mapped ------------------------------------------------------
start_ms=()
for i in $(seq 1 "$STARTS"); do
  fresh_session
  t0=$EPOCHREALTIME
  "$bin" >"$work/start$i.log" 2>&1 &
  pid=$!
  if wait_mapped >/dev/null; then
    t1=$EPOCHREALTIME
    start_ms+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
  else
    broken "start $i: the main window did not appear"
  fi
  sleep 0.5 # let it finish starting before it is asked to quit
  stop_program
done
read -r n med p99 max < <(printf '%s\n' "${start_ms[@]}" | stats)
echo "starts (ms): ${start_ms[*]}"
ok=0; [ "$n" -gt 0 ] && below "$med" 500 && ok=1
verdict "start to main window mapped" "$ok" "median $med ms, max $max ms over $n starts (target < 500 ms)"

# ---- Start and memory under each font set, side by side ------------------------------
font_folder() {
  case "$1" in
    ipa) echo /usr/share/fonts/opentype/ipafont-gothic ;;
    noto) echo /usr/share/fonts/opentype/noto ;;
    vlgothic) echo /usr/share/fonts/truetype/vlgothic ;;
    *) return 1 ;;
  esac
}
# font_conf SET: writes the set's fonts.conf and prints its path (nothing for system).
font_conf() {
  [ "$1" = system ] && return 0
  local folder conf="$work/fonts-$1.conf"
  folder=$(font_folder "$1") || { broken "no font set named $1"; return 1; }
  mkdir -p "$work/fontcache-$1"
  {
    echo '<?xml version="1.0"?><fontconfig>'
    echo "<dir>/usr/share/fonts/opentype/ipafont-gothic</dir>"
    [ "$1" = ipa ] || echo "<dir>$folder</dir>"
    echo "<cachedir>$work/fontcache-$1</cachedir>"
    echo '<include ignore_missing="yes">/etc/fonts/conf.d</include></fontconfig>'
  } >"$conf"
  # The private cache, built once before the timed starts (a desktop has its cache too).
  FONTCONFIG_FILE=$conf fc-cache >/dev/null 2>&1
  echo "$conf"
}
if [ -n "${FIGURES_FONTS:-}" ]; then
  read -r -a font_sets <<<"$FIGURES_FONTS"
  declare -A conf_of starts_of rss_of cpu_of
  for set in "${font_sets[@]}"; do conf_of[$set]=$(font_conf "$set") || exit 2; done
  for i in $(seq 1 "$STARTS"); do
    for set in "${font_sets[@]}"; do
      fresh_session
      t0=$EPOCHREALTIME
      if [ -n "${conf_of[$set]}" ]; then
        FONTCONFIG_FILE=${conf_of[$set]} "$bin" >"$work/fonts-$set-$i.log" 2>&1 &
      else
        # The machine's fontconfig, not the tests' private one this desktop runs under.
        env -u FONTCONFIG_FILE -u FONTCONFIG_PATH "$bin" >"$work/fonts-$set-$i.log" 2>&1 &
      fi
      pid=$!
      if wait_mapped >/dev/null; then
        t1=$EPOCHREALTIME
        starts_of[$set]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }') "
        sleep 1 # start-up work done
        rss_of[$set]+="$(awk '/^VmRSS:/ { printf "%.1f", $2 * 1024 / 1e6 }' "/proc/$pid/status") "
        cpu_of[$set]+="$(awk -v ns="$(cpu_ns "$pid")" 'BEGIN { printf "%.1f", ns / 1e6 }') "
      else
        broken "font set $set, start $i: the main window did not appear"
      fi
      stop_program
    done
  done
  first=${font_sets[0]}
  read -r _ base_ms _ _ < <(printf '%s\n' ${starts_of[$first]} | stats)
  read -r _ base_mb _ _ < <(printf '%s\n' ${rss_of[$first]} | stats)
  read -r _ base_cpu _ _ < <(printf '%s\n' ${cpu_of[$first]} | stats)
  for set in "${font_sets[@]}"; do
    read -r n med_ms _ _ < <(printf '%s\n' ${starts_of[$set]} | stats)
    read -r _ med_mb _ _ < <(printf '%s\n' ${rss_of[$set]} | stats)
    read -r _ med_cpu _ _ < <(printf '%s\n' ${cpu_of[$set]} | stats)
    echo "fonts $set: starts (ms) ${starts_of[$set]}; resident (MB) ${rss_of[$set]}; CPU (ms) ${cpu_of[$set]}"
    [ "$set" = "$first" ] && continue
    ratio_cpu=$(awk -v a="$med_cpu" -v b="$base_cpu" 'BEGIN { printf "%.2f", a / b }')
    echo "  CPU to start, fonts $set / $first: median $med_cpu / $base_cpu ms = $ratio_cpu (the start's own work, which the machine's load does not stretch; no target)"
    # Three places, so a ratio shown as 1.10 is not judged on its rounding.
    ratio_ms=$(awk -v a="$med_ms" -v b="$base_ms" 'BEGIN { printf "%.3f", a / b }')
    ratio_mb=$(awk -v a="$med_mb" -v b="$base_mb" 'BEGIN { printf "%.3f", a / b }')
    ok=0; below "$ratio_ms" 1.10 && ok=1
    verdict "start, fonts $set / $first" "$ok" "median $med_ms / $base_ms ms = $ratio_ms (target < 1.10)"
    ok=0; below "$ratio_mb" 1.10 && ok=1
    verdict "resident, fonts $set / $first" "$ok" "median $med_mb / $base_mb MB = $ratio_mb (target < 1.10)"
  done
  if [ -n "${FIGURES_FONTS_ONLY:-}" ]; then
    [ "$broken" -eq 0 ] || exit 2
    exit "$missed"
  fi
fi

# ---- At rest, the label following a circle, then a road, in one run ------------------
cc -O2 -o "$work/sleep_loop" "$top/bench/sleep_loop.c" || { broken "bench/sleep_loop.c did not compile"; exit 2; }
fresh_session
ticks="$work/ticks.txt"
TORVENIK_TICK_LOG="$ticks" "$bin" >"$work/run.log" 2>&1 &
pid=$!
win=$(wait_mapped) || { broken "the main window did not appear"; exit 2; }
sleep 3 # start-up work done

set_scale_and_row "$win"
keep_shot() { [ -z "${FIGURES_KEEP:-}" ] || import -window root "$work/$1.png" 2>/dev/null; }
# The map: the widest free band beside the main window.
screen_w=$(xwininfo -root | awk '/Width:/ { print $NF }')
if [ "$X" -gt $((screen_w - X - WIDTH)) ]; then
  mx=$((X / 2))
else
  mx=$(((X + WIDTH + screen_w) / 2))
fi
my=500
# Moves the pointer to X Y as a mouse would: relative steps from where it is.
move_to() {
  local px py
  read -r px py < <(xdotool getmouselocation --shell | awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 }
    END { print x, y }')
  xdotool mousemove_relative -- "$(($1 - px))" "$(($2 - py))"
}
# One xdotool process moves the pointer along a circle of radius 150 for $1 seconds, a
# relative step every 25 ms.
circle() {
  local args=()
  mapfile -t args < <(awk -v n="$(($1 * 1000 / 25))" 'BEGIN {
    px = 150; py = 0
    for (k = 1; k <= n; k++) {
      x = int(150 * cos(k / 20) + 0.5); y = int(150 * sin(k / 20) + 0.5)
      printf "mousemove_relative\n--\n%d\n%d\nsleep\n0.025\n", x - px, y - py
      px = x; py = y
    }
  }')
  xdotool "${args[@]}"
}
move_to "$((mx + 150))" "$my"
sleep 2
keep_shot at_rest

# At rest: the program and the bare sleeping loop side by side over the same seconds.
"$work/sleep_loop" &
loop_pid=$!
sleep 1
c0=$(cpu_ticks "$pid"); s0=$(wakeups "$pid"); n0=$(cpu_ns "$pid")
l0=$(cpu_ticks "$loop_pid"); t0=$(wakeups "$loop_pid"); m0=$(cpu_ns "$loop_pid"); w0=$EPOCHREALTIME
sleep "$REST_SECONDS"
c1=$(cpu_ticks "$pid"); s1=$(wakeups "$pid"); n1=$(cpu_ns "$pid")
l1=$(cpu_ticks "$loop_pid"); t1=$(wakeups "$loop_pid"); m1=$(cpu_ns "$loop_pid"); w1=$EPOCHREALTIME
kill "$loop_pid"; wait "$loop_pid" 2>/dev/null; loop_pid=""
rest_cpu=$(cpu_percent "$c0" "$c1" "$w0" "$w1")
loop_cpu=$(cpu_percent "$l0" "$l1" "$w0" "$w1")
rest_wakeups=$(per_second "$s0" "$s1" "$w0" "$w1")
loop_wakeups=$(per_second "$t0" "$t1" "$w0" "$w1")
ratio=$(awk -v a="$rest_cpu" -v b="$loop_cpu" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }')
rest_ms=$(awk -v a="$n0" -v b="$n1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
loop_ms=$(awk -v a="$m0" -v b="$m1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
ns_ratio=$(awk -v a="$rest_ms" -v b="$loop_ms" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "n/a" }')
ok=0; below "$rest_wakeups" 1 && ok=1
verdict "wake-ups at rest ($REST_SECONDS s)" "$ok" "$rest_wakeups a second; the sleeping loop $loop_wakeups (target < 1)"
ok=0; awk -v a="$rest_cpu" -v b="$loop_cpu" 'BEGIN { exit !(a <= b) }' && ok=1
verdict "CPU at rest ($REST_SECONDS s)" "$ok" "$rest_cpu % of a core; the sleeping loop $loop_cpu %, ratio $ratio (target <= the loop)"
echo "on a CPU at rest (schedstat): $rest_ms ms; the sleeping loop $loop_ms ms; ratio $ns_ratio"

# The scale label following the pointer along a circle.
c0=$(cpu_ticks "$pid"); s0=$(wakeups "$pid"); w0=$EPOCHREALTIME
circle "$CIRCLE_SECONDS"
c1=$(cpu_ticks "$pid"); s1=$(wakeups "$pid"); w1=$EPOCHREALTIME
keep_shot label_following
circle_cpu=$(cpu_percent "$c0" "$c1" "$w0" "$w1")
circle_wakeups=$(per_second "$s0" "$s1" "$w0" "$w1")
sleep 1

# A road: Shift over the map, the pointer along the circle, a pause with Space, Shift
# again, more of the circle and Ctrl to end.
c0=$(cpu_ticks "$pid"); w0=$EPOCHREALTIME
half=$((MEASURE_SECONDS / 2))
xdotool keydown shift; sleep 0.2
circle "$half"
xdotool keyup shift
xdotool keydown space; sleep 0.2; xdotool keyup space; sleep 1
xdotool keydown shift; sleep 0.2; xdotool keyup shift
circle "$((MEASURE_SECONDS - half))"
keep_shot measuring
xdotool keydown ctrl; sleep 0.2; xdotool keyup ctrl
c1=$(cpu_ticks "$pid"); w1=$EPOCHREALTIME
measure_cpu=$(cpu_percent "$c0" "$c1" "$w0" "$w1")
sleep 2
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
stop_program
[ -s "$ticks" ] || { broken "no tick log was written"; exit 2; }

# Periods between consecutive measuring ticks (kind 1 in the log).
measuring_periods() {
  awk 'NR > 1 && $2 == 1 && prev_kind == 1 { printf "%.3f\n", ($1 - prev) / 1000 }
    { prev = $1; prev_kind = $2 }' "$ticks"
}
# Periods while the label follows the circle: the ticks after the rest (the last gap of at
# least half of REST_SECONDS) and before the road's first tick.
following_periods() {
  awk -v rest_us="$((REST_SECONDS * 500000))" '{ t[NR] = $1; k[NR] = $2 }
    END {
      for (road = 1; road <= NR && k[road] != 1; road++) {}
      for (from = road - 1; from > 1 && t[from] - t[from - 1] < rest_us; from--) {}
      if (from <= 1) exit
      for (i = from + 1; i < road; i++) printf "%.3f\n", (t[i] - t[i - 1]) / 1000
    }' "$ticks"
}
for kind in following measuring; do
  label="tick period, $([ "$kind" = following ] && echo "label following" || echo "measuring")"
  read -r n med p99 max < <("${kind}_periods" | stats)
  if [ "$n" -lt 20 ]; then
    broken "$label: only $n periods (did the ticks run?)"
    continue
  fi
  ok=0; between 50 "$med" 52 && below "$p99" 60 && ok=1
  verdict "$label" "$ok" "median $med ms, p99 $p99 ms, max $max ms, n=$n (target 50-52, p99 < 60)"
done
echo "CPU, label following the pointer: $circle_cpu % of a core, $circle_wakeups wake-ups a second (xdotool moves it; no target)"
echo "CPU while measuring: $measure_cpu % of a core (xdotool moves the pointer; no target)"

# ---- Tracing with and without the drawn road ------------------------------------------
# Fresh programs trace the circle for TRACE_SECONDS, drawing the road (on) and not drawing
# it (TORVENIK_ROAD_LINE=off), alternately TRACE_ROUNDS times each, so that the machine's
# load falls on both alike. Counted: the program's CPU and the X server's, which fills the
# line's pixels.
TRACE_SECONDS=${TRACE_SECONDS:-10}
TRACE_ROUNDS=${TRACE_ROUNDS:-2}
xserver=$(pgrep -P "$PPID" -x Xvfb | head -n1)
trace_run() { # on|off: prints "program% xserver%"
  fresh_session
  TORVENIK_ROAD_LINE=$1 "$bin" >"$work/trace_$1.log" 2>&1 &
  pid=$!
  win=$(wait_mapped) || { broken "the main window did not appear (road line $1)"; return 1; }
  sleep 3
  set_scale_and_row "$win"
  move_to "$((mx + 150))" "$my"; sleep 1
  xdotool keydown shift; sleep 0.2; xdotool keyup shift; sleep 0.3
  local c0 c1 x0 x1 w0 w1
  c0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xserver"); w0=$EPOCHREALTIME
  circle "$TRACE_SECONDS"
  c1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xserver"); w1=$EPOCHREALTIME
  [ "$1" = off ] || keep_shot tracing
  xdotool keydown ctrl; sleep 0.2; xdotool keyup ctrl; sleep 0.5
  stop_program
  echo "$(cpu_percent "$c0" "$c1" "$w0" "$w1") $(cpu_percent "$x0" "$x1" "$w0" "$w1")"
}
if [ -n "$xserver" ]; then
  trace_on=() trace_off=() xs_on=() xs_off=()
  for round in $(seq 1 "$TRACE_ROUNDS"); do
    for mode in on off; do
      read -r p x < <(trace_run "$mode") || continue
      if [ "$mode" = on ]; then trace_on+=("$p"); xs_on+=("$x"); else trace_off+=("$p"); xs_off+=("$x"); fi
    done
  done
  echo "CPU tracing, road drawn:     program ${trace_on[*]} %, X server ${xs_on[*]} % of a core"
  echo "CPU tracing, road not drawn: program ${trace_off[*]} %, X server ${xs_off[*]} % of a core"
  read -r _ med_on _ _ < <(printf '%s\n' "${trace_on[@]}" | stats)
  read -r _ med_off _ _ < <(printf '%s\n' "${trace_off[@]}" | stats)
  read -r _ xmed_on _ _ < <(printf '%s\n' "${xs_on[@]}" | stats)
  read -r _ xmed_off _ _ < <(printf '%s\n' "${xs_off[@]}" | stats)
  echo "drawn road, medians: program $med_on % vs $med_off %, X server $xmed_on % vs $xmed_off % (no target)"
else
  broken "the X server's process was not found beside this script"
fi

# ---- The loupe -------------------------------------------------------------------------
# Fresh programs with the scale capture armed (distance typed, pixel box selected), the
# pointer moved ten times a second along the circle for LOUPE_SECONDS, with the loupe
# (the built-in state) and without it (TorvenikLoupe/Value=0 in Settei.ini), alternately
# LOUPE_ROUNDS times each. Counted: the program's CPU plus the X server's, which copies
# the loupe's pixels and shows its window. Target: the loupe adds at most 1 % of a core.
LOUPE_SECONDS=${LOUPE_SECONDS:-20}
LOUPE_ROUNDS=${LOUPE_ROUNDS:-3}
# The circle of circle(), a relative step every 100 ms.
slow_circle() {
  local args=()
  mapfile -t args < <(awk -v n="$(($1 * 10))" 'BEGIN {
    px = 150; py = 0
    for (k = 1; k <= n; k++) {
      x = int(150 * cos(k / 5) + 0.5); y = int(150 * sin(k / 5) + 0.5)
      printf "mousemove_relative\n--\n%d\n%d\nsleep\n0.1\n", x - px, y - py
      px = x; py = y
    }
  }')
  xdotool "${args[@]}"
}
loupe_run() { # 1|0: prints "program% xserver%"
  fresh_session
  printf '[TorvenikLoupe]\nValue=%s\n' "$1" >>"$HOME/Documents/Quenmoor/PelvaroData/Settei.ini"
  "$bin" >"$work/loupe_$1.log" 2>&1 &
  pid=$!
  win=$(wait_mapped) || { broken "the main window did not appear (loupe $1)"; return 1; }
  sleep 3
  locate_main "$win"
  click_at 60 35; replace_text 1
  click_at 230 35  # the pixel box selected: the next point placed is the scale's
  move_to "$((mx + 150))" "$my"; sleep 1
  local c0 c1 x0 x1 w0 w1
  c0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xserver"); w0=$EPOCHREALTIME
  slow_circle "$LOUPE_SECONDS"
  c1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xserver"); w1=$EPOCHREALTIME
  [ "$1" = 0 ] || keep_shot loupe
  if [ "$1" = 1 ] && ! xdotool search --onlyvisible --name '^Torvenik loupe$' >/dev/null 2>&1; then
    broken "no loupe was shown while the capture was armed"
  fi
  stop_program
  echo "$(cpu_percent "$c0" "$c1" "$w0" "$w1") $(cpu_percent "$x0" "$x1" "$w0" "$w1")"
}
if [ -n "$xserver" ]; then
  loupe_on=() loupe_off=()
  for round in $(seq 1 "$LOUPE_ROUNDS"); do
    for mode in 1 0; do
      read -r p x < <(loupe_run "$mode") || continue
      both=$(awk -v p="$p" -v x="$x" 'BEGIN { printf "%.2f", p + x }')
      echo "loupe $([ "$mode" = 1 ] && echo on || echo off), round $round: program $p %, X server $x %"
      if [ "$mode" = 1 ]; then loupe_on+=("$both"); else loupe_off+=("$both"); fi
    done
  done
  read -r _ lmed_on _ _ < <(printf '%s\n' "${loupe_on[@]}" | stats)
  read -r _ lmed_off _ _ < <(printf '%s\n' "${loupe_off[@]}" | stats)
  extra=$(awk -v a="$lmed_on" -v b="$lmed_off" 'BEGIN { printf "%.2f", a - b }')
  ok=0; below "$extra" 1.0001 && ok=1
  verdict "loupe, pointer moving 10 times a second" "$ok" \
    "program + X server $lmed_on % with it, $lmed_off % without (medians): +$extra % of a core (target <= +1 %)"
else
  broken "the X server's process was not found beside this script"
fi

hwm_mb=$(awk -v k="$hwm_kb" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')
ok=0; below "$hwm_mb" 80 && ok=1
verdict "peak resident memory (VmHWM)" "$ok" "$hwm_mb MB after the measurement (target < 80 MB)"

# ---- One engine tick on a fake host --------------------------------------------------
if [ -x "$tick_bench" ]; then
  tick_ns=$("$tick_bench" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { print $4; exit }')
  if [ -n "$tick_ns" ]; then
    ok=0; below "$tick_ns" 1000 && ok=1
    verdict "engine tick (fake host)" "$ok" "median CPU time $tick_ns ns (target < 1000 ns)"
  else
    broken "engine_tick_bench gave no median"
  fi
else
  echo "engine_tick_bench not found at $tick_bench: skipped"
fi

# Other processes on the machine lengthen starts and tick periods: say how busy it was.
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$broken" -eq 0 ] || exit 2
exit "$missed"
