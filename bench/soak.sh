#!/usr/bin/env bash
# Soak run: the program traces roads for a long time as a user would, and its resident
# memory and open file descriptors must not grow.
#
#   tools/with_desktop.sh bench/soak.sh [path/to/torvenik] [minutes]   (default 30)
#
# Each round selects the next row, starts a road (Shift), traces, pauses (Space), moves
# the pointer while paused, resumes (Shift), traces on, ends (Ctrl) and saves through the
# File menu over the same file. VmRSS and the number of open descriptors are sampled every
# minute. The run fails (exit 1) when the descriptors at the end differ from those after
# the first minute, or the resident memory grew by more than SOAK_RSS_SLACK_KB (default
# 2048 kB: allocator pages coming and going) since then. SOAK_SAVE=0 leaves the saves
# out, to tell growth of the file dialog's path from growth of the measuring itself.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
TORVENIK_BIN=$(realpath "${1:-$top/build/src/app/torvenik}")
export TORVENIK_BIN
minutes=${2:-30}
slack_kb=${SOAK_RSS_SLACK_KB:-2048}
source "$top/tests/e2e/lib.sh"

cd "$E2E_TMP"
xdotool mousemove 1100 950
start_torvenik
xdotool windowmove "$MAIN_WIN" 40 330
set_scale 1 100
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { [ -z "$(main_window)" ]; }

sample() { # minute: prints and keeps "minute rss_kb fds"
  local rss fds
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$TORVENIK_PID/status")
  fds=$(ls "/proc/$TORVENIK_PID/fd" | wc -l)
  printf '%6s %10s %6s\n' "$1" "$rss" "$fds"
  echo "$1 $rss $fds" >>"$E2E_TMP/samples"
  # What the descriptors are, for a look when they grow.
  # A descriptor closing during the listing makes ls complain; that is no failure.
  { ls -l "/proc/$TORVENIK_PID/fd" 2>/dev/null || true; } | awk 'NR > 1 {print $NF}' | sed 's/[0-9]\+/N/g' | sort | uniq -c \
    >"$E2E_TMP/fds.$1"
}

round() { # ROW
  select_length_cell "$1"
  xdotool mousemove 960 150
  sleep 0.2
  tap shift
  wait_for main_hidden || fail "round $rounds: Shift started no measurement"
  glide 960 150 1085 150
  tap space
  wait_for main_shown || fail "round $rounds: no pause"
  glide 1085 150 1085 250 10
  tap shift
  wait_for main_hidden || fail "round $rounds: no resume"
  glide 1085 250 1210 400
  tap ctrl
  wait_for main_shown || fail "round $rounds: no end"
  [ "${SOAK_SAVE:-1}" = 0 ] || save_over "$E2E_TMP/soak.txt"
}

save_over() { # PATH: 保存 over the same file, Yes to the file dialog's replace question
  file_menu s 4000 dialog_shown '^名前を付けて保存' || fail "round $rounds: no save dialog"
  sleep 0.3
  # Whether to expect the question is known before Return: the save may write the file
  # before the check would run.
  local existed=0
  [ ! -e "$1" ] || existed=1
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Return
  if [ "$existed" = 1 ]; then
    # The question carries the file dialog's title: two windows of that name.
    question() { [ "$(dialog_count '^名前を付けて保存')" -ge 2 ]; }
    wait_for question || fail "round $rounds: no replace question"
    xdotool key y
  fi
  save_dialog_gone() { ! dialog_shown '^名前を付けて保存'; }
  wait_for save_dialog_gone || fail "round $rounds: the save dialog stayed open"
}

echo "minute     rss_kB    fds"
start=$(date +%s)
sample 0
next=1
rounds=0
while :; do
  now=$(date +%s)
  if [ $((now - start)) -ge $((next * 60)) ]; then
    sample "$next"
    [ "$next" -lt "$minutes" ] || break
    next=$((next + 1))
  fi
  rounds=$((rounds + 1))
  round $(( (rounds - 1) % 7 + 1 ))
done

read -r _ rss1 fds1 < <(sed -n 2p "$E2E_TMP/samples")
read -r _ rss_end fds_end < <(tail -n1 "$E2E_TMP/samples")
echo "rounds: $rounds; after minute 1: $rss1 kB, $fds1 fds; at the end: $rss_end kB, $fds_end fds"
[ "$fds_end" -eq "$fds1" ] || fail "open descriptors grew from $fds1 to $fds_end:
$(diff "$E2E_TMP/fds.1" "$E2E_TMP/fds.$minutes")"
[ "$rss_end" -le $((rss1 + slack_kb)) ] || fail "resident memory grew from $rss1 to $rss_end kB"
pass "neither memory nor descriptors grew over $minutes minutes"
