#!/usr/bin/env bash
# While a road runs on the live desktop, Torvenik holds Space, Esc, Ctrl and the pointer: a
# map program with the keyboard focus gets no Space (a viewer would close its picture) and,
# in click mode, no end click; the car shows over it although its arrow has no name (as
# feh's, xmessage's or a Qt 6.5 program's). Paused and after the end the map is the user's
# again. A SIGKILL in the middle of a road leaves nothing held: the X server drops the grabs
# of a client that is gone.
# The map is input_counter, which writes each key and click it receives.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"
: "${TORVENIK_INPUT_COUNTER:?TORVENIK_INPUT_COUNTER must name the input_counter program}"

COUNTER_PID=""
stop_counter() {
  [ -z "$COUNTER_PID" ] || { kill "$COUNTER_PID" 2>/dev/null || true; wait "$COUNTER_PID" 2>/dev/null || true; }
  COUNTER_PID=""
}
trap 'stop_counter; stop_backdrop; cleanup_e2e' EXIT

# Click mode on, and no start-up map.
mkdir -p "$(dirname "$SETTINGS")"
printf '[GetLengthByClick]\nValue=1\n[MapURL]\nIndex=2\nValue=\n' >"$SETTINGS"
cd "$E2E_TMP"
start_ready_to_measure # main window at 40 330 (to x 558), 1 Km / 100 pixel, row 1

COUNTER_LOG="$E2E_TMP/counter.out"
"$TORVENIK_INPUT_COUNTER" window 700 100 500 500 >"$COUNTER_LOG" 2>&1 &
COUNTER_PID=$!
wait_for grep -qx ready "$COUNTER_LOG" || fail "the map program did not show"
counter_window() { xdotool search --onlyvisible --name '^input_counter$' 2>/dev/null | head -n1; }
wait_for counter_window || fail "the map program's window is not found"
COUNTER_WIN=$(counter_window)
wait_for managed "$COUNTER_WIN" || fail "the window manager did not take the map program"
read -r CX CY CW CH < <(window_rect "$COUNTER_WIN")
# Every place the pointer goes below lies inside the map program's window.
MX=$((CX + 150)) MY=$((CY + 150))

focused_counter() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$COUNTER_WIN" ]; }
focus_counter() {
  xdotool windowactivate --sync "$COUNTER_WIN" >/dev/null 2>&1 || true
  wait_for focused_counter || fail "the map program did not get the keyboard focus"
}
# seen LINE...: what the map program received (after "ready") is exactly these lines, once
# as many lines have come.
received() { tail -n +2 "$COUNTER_LOG"; }
received_count_is() { [ "$(received | wc -l)" -ge "$1" ]; }
seen() {
  local want
  want=$(printf '%s\n' "$@")
  wait_for received_count_is "$#" || true
  [ "$(received)" = "$want" ] || fail "$WHEN: the map program received
$(received)
expected:
$want"
}

# expect_car WHEN: the pointer shows the car, facing any way (up to 10 s).
car_shown() { [[ $(shown_pointer) == car_* ]]; }
expect_car() { wait_for car_shown || fail "$1: the pointer shows '$(shown_pointer)', not the car"; }

pointer_to "$MX" "$MY"
OWN_ARROW=$(shown_pointer)
[[ $OWN_ARROW == other* ]] || fail "the map program's arrow reads '$OWN_ARROW', not a picture of its own"
focus_counter
xdotool key space
WHEN="before measuring" seen "key space"
pass "before measuring the map program has the keyboard, and its own unnamed arrow ($OWN_ARROW)"

start_road "$MX" "$MY"
walk 60 60 3
expect_pointer car_DownRight.cur "moving over the map program during a road"
focused_counter || fail "the start took the keyboard focus from the map program"
tap space
wait_for main_shown || fail "Space did not pause the road (main window hidden)"
expect_pointer "$OWN_ARROW" "paused over the map program"
focus_counter
xdotool key space
# Shift, the start key, is every program's.
WHEN="Shift, Space during the road, then Space while paused" seen "key space" "key Shift_L" "key space"
pass "the car over a window whose arrow has no name; the pause's Space stays Torvenik's, a Space while paused is the map's"

mouse_onto "$MX" "$MY"
tap shift
wait_for main_hidden || fail "Shift did not resume the road"
walk 60 0 2
expect_car "resumed over the map program"
xdotool click 1
wait_for main_shown || fail "the click did not end the road (main window hidden)"
expect_pointer "$OWN_ARROW" "after the end"
focus_counter
xdotool key space
WHEN="the end click, then Space after the end" seen "key space" "key Shift_L" "key space" \
  "key Shift_L" "key space"
pass "the click mode's end click stays Torvenik's; after the end the map gets Space and shows its own arrow"

# Esc during a road in click mode leaves the road running, and a Ctrl tap, shorter than a
# tick, ends the next one: neither key reaches the map, and the engine sees the Ctrl all the
# same (the key states and the X server's raw presses report keys whatever program holds
# them).
focus_counter
start_road "$MX" "$MY"
walk 30 30 2
xdotool key Escape
# Nothing may change for a while: the road goes on (a deliberate quiet period).
if wait_for_ms 1500 main_shown; then fail "Esc in click mode gave the running road up"; fi
xdotool click 1
wait_for main_shown || fail "the click did not end the road after Esc"
focus_counter
start_road "$MX" "$MY"
walk 30 30 2
xdotool key ctrl
wait_for main_shown || fail "a Ctrl tap did not end the road"
focus_counter
xdotool key space
WHEN="Esc and a Ctrl tap during roads" seen "key space" "key Shift_L" "key space" \
  "key Shift_L" "key space" "key Shift_L" "key Shift_L" "key space"
pass "Esc and Ctrl during a road are Torvenik's alone, and seen"

# A road running, held, and the program killed: nothing of the hold may stay.
focus_counter
start_road "$MX" "$MY"
walk 60 60 3
expect_car "over the map program before the kill"
kill -KILL "$TORVENIK_PID"
wait "$TORVENIK_PID" 2>/dev/null || true
expect_pointer "$OWN_ARROW" "after the program was killed"
pointer_to "$MX" "$MY"
xdotool click 1
focus_counter
xdotool key space
WHEN="a click and Space after the kill" seen "key space" "key Shift_L" "key space" \
  "key Shift_L" "key space" "key Shift_L" "key Shift_L" "key space" "key Shift_L" "button 1" \
  "key space"
pass "killed in the middle of a road: the map program gets its clicks, its keys and its arrow back"
