#!/usr/bin/env bash
# Every key typed with Shift in the main window turns a start back, whatever the key and
# whatever the toolkit does with it: Tab (Shift+Tab), Return, the arrows, BackSpace,
# Delete, Home, End, keypad keys and an input-method key, with the pointer over the map
# and over the main window, in road and in straight mode. A start made by the Shift over
# the map is turned back (no road left running, no straight point left waiting, no line or
# running length left on screen); over the window nothing starts. Before each key the
# program is let come to rest: a Shift that wakes it is read at once, and the key typed
# with it then arrives while that tick runs.
source "$(dirname "$0")/lib.sh"

KEYS=(Tab Return Up Down Left Right BackSpace Delete Home End KP_Enter KP_Add Henkan_Mode)
MAP_X=960 MAP_Y=300

# straight_preview_shown: the running straight length that follows the pointer from a
# first point is mapped.
straight_preview_shown() {
  xdotool search --onlyvisible --name '^Torvenik running straight length$' 2>/dev/null | grep -q .
}
# started MODE: what a start in MODE shows while it stands.
started() {
  if [ "$1" = road ]; then main_hidden; else straight_preview_shown; fi
}
not_started() { ! started "$1"; }

# quiet_for_ms MS: the program woke at most once in the next MS milliseconds (at rest).
quiet_for_ms() {
  local a
  a=$(wakeups)
  sleep "$(awk -v ms="$1" 'BEGIN { print ms / 1000 }')"  # the period the wake-ups are counted over
  [ $(($(wakeups) - a)) -le 1 ]
}
wait_quiet() {
  local i
  for i in $(seq 1 40); do quiet_for_ms 300 && return 0; done
  return 1
}

# try MODE PLACE KEY: Shift+KEY typed in row 2's 距離 cell with the pointer over PLACE.
try() {
  local mode=$1 place=$2 key=$3
  select_length_cell 2                 # the keys go to the main window
  if [ "$place" = map ]; then
    mouse_onto $MAP_X $MAP_Y
    wait_quiet || fail "the program did not come to rest before Shift+$key"
  fi
  xdotool key "shift+$key"
  # A start shows within a tick or two; once seen, it must be turned back.
  if wait_for_ms 600 started "$mode"; then
    wait_for not_started "$mode" \
      || fail "$mode mode, pointer over the $place: Shift+$key left a start standing"
  fi
}

cd "$E2E_TMP"
start_ready_to_measure
# Row 1: 125 pixels, 1.25 km; row 2 is armed next.
start_road 960 150
glide 960 150 1085 150
wait_resting_readout 1085 150 || fail "no running length at the end of row 1's road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results before.txt

for mode in road straight; do
  if [ "$mode" = straight ]; then
    click_control $CTL_MODE_STRAIGHT
  fi
  for place in map window; do
    for key in "${KEYS[@]}"; do try "$mode" "$place" "$key"; done
    pass "$mode mode, pointer over the $place: Shift with each of ${KEYS[*]} leaves nothing started"
  done
done
not_started straight || fail "a straight line and length stay on screen"

save_results after.txt
cmp -s "$DOCS/before.txt" "$DOCS/after.txt" \
  || fail "the sheet changed: $(iconv -f CP932 -t UTF-8 "$DOCS/after.txt")"
pass "the sheet is as it was: row 1 keeps 1.25 km, row 2 stays empty"
