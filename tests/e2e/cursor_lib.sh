#!/usr/bin/env bash
# Helpers for the direction cursor tests, on top of lib.sh: a map under every window whose
# pointer is the cursor theme's arrow, and the pointer picture the X server shows, read with
# the cursor_probe program.

: "${TORVENIK_CURSOR_PROBE:?TORVENIK_CURSOR_PROBE must name the cursor_probe program}"
: "${TORVENIK_SRC:?TORVENIK_SRC must name the source folder}"
# The eight pictures the program loads, as committed.
CURSOR_FILES=("$TORVENIK_SRC"/Data/*.cur)
[ "${#CURSOR_FILES[@]}" -eq 8 ] || { echo "FAIL: expected 8 cursor files in $TORVENIK_SRC/Data" >&2; exit 1; }
BACKDROP_PID=""

stop_backdrop() {
  if [ -n "$BACKDROP_PID" ]; then
    kill "$BACKDROP_PID" 2>/dev/null || true
    wait "$BACKDROP_PID" 2>/dev/null || true
    BACKDROP_PID=""
  fi
}
trap 'stop_backdrop; cleanup_e2e' EXIT

# start_backdrop: the full-screen map beneath all windows, a stand-in for a browser showing
# a web map. Its pointer is the theme's arrow loaded by name ("left_ptr"), as toolkits do.
start_backdrop() {
  "$TORVENIK_CURSOR_PROBE" backdrop >"$E2E_TMP/backdrop.out" 2>&1 &
  BACKDROP_PID=$!
  wait_for grep -q '^ready$' "$E2E_TMP/backdrop.out" || fail "the map backdrop did not show"
}

# pan_backdrop: the map dragged 200 pixels further to the left, as a user pans a web map.
pan_backdrop() {
  local before
  before=$(grep -c '^panned$' "$E2E_TMP/backdrop.out" || true)
  kill -USR1 "$BACKDROP_PID"
  backdrop_panned() { [ "$(grep -c '^panned$' "$E2E_TMP/backdrop.out" || true)" -gt "$before" ]; }
  wait_for backdrop_panned || fail "the map backdrop did not pan"
}

# shown_pointer: the cursor file (basename) whose picture the pointer shows, "left_ptr" for
# the theme's arrow, or "other WxH hot X,Y".
shown_pointer() { "$TORVENIK_CURSOR_PROBE" which "${CURSOR_FILES[@]}"; }
pointer_is() { [ "$(shown_pointer)" = "$1" ]; }

# expect_pointer NAME WHEN: waits up to 10 s for the pointer to show NAME.
expect_pointer() {
  wait_for pointer_is "$1" || fail "$2: the pointer shows '$(shown_pointer)', expected '$1'"
}

# keeps_pointer NAME WHEN: the pointer shows NAME and still does 300 ms (6 ticks) later.
keeps_pointer() {
  local now
  now=$(shown_pointer)
  [ "$now" = "$1" ] || fail "$2: the pointer shows '$now', expected '$1'"
  sleep 0.3  # deliberate quiet: six ticks in which the pointer must not change
  now=$(shown_pointer)
  [ "$now" = "$1" ] || fail "$2: the pointer turned into '$now', expected '$1'"
}

main_window_hidden() { [ -z "$(main_window)" ]; }

# shot_with_pointer NAME X Y: with E2E_SHOT_DIR set, a 360 x 240 screenshot around X,Y with
# the pointer drawn in (Xvfb screenshots leave it out) is saved there under NAME.
shot_with_pointer() {
  [ -n "${E2E_SHOT_DIR:-}" ] || return 0
  local left=$(($2 - 180)) top=$(($3 - 120))
  [ "$left" -ge 0 ] || left=0
  [ "$top" -ge 0 ] || top=0
  "$TORVENIK_CURSOR_PROBE" shot "$E2E_SHOT_DIR/$1" "$left" "$top" 360 240 \
    || fail "could not save $E2E_SHOT_DIR/$1"
}

# choose_transport ROW INDEX: picks item INDEX (0 車(一般道), 1 車(高速道), 2 徒歩,
# 3 自転車) of row ROW's 交通手段 drop-down: a click opens the list, arrow keys and Return
# choose.
choose_transport() {
  click_control 189 $((CTL_ROW_TOP + ($1 - 1) * 30))
  wait_for menu_open || fail "row $1's 交通手段 list did not open"
  xdotool key Home
  local i
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  xdotool key Return
  wait_for menu_closed || fail "row $1's 交通手段 list stayed open"
}

# follow_roads: 測定 → 道をたどって測定 (Alt+M, R), then waits for the picture.
follow_roads() {
  activate_main
  xdotool key alt+m
  wait_for menu_open || fail "the 測定 menu did not open"
  xdotool key r
  wait_for frozen_shown || fail "no frozen picture after 道をたどって測定"
  wait_for frozen_active || fail "the frozen picture did not get the keyboard focus"
}
