#!/usr/bin/env bash
# Another program holds the pointer and Space when a road starts: Torvenik cannot hold them.
# That is no error: one line on standard error for each, Space still pauses (the key states
# are read wherever the keys go), and the car comes by name over the map, whose arrow is
# the theme's. Then SIGKILL in the middle of the road: no handler of the program runs, so
# the car it set by name stays on the X server and the instance lock goes with the
# process. The next start must run (no "already running" notice) and give the user's own
# arrow back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"
: "${TORVENIK_INPUT_COUNTER:?TORVENIK_INPUT_COUNTER must name the input_counter program}"

HOLDER_PID=""
stop_holder() {
  [ -z "$HOLDER_PID" ] || { kill "$HOLDER_PID" 2>/dev/null || true; wait "$HOLDER_PID" 2>/dev/null || true; }
  HOLDER_PID=""
}
trap 'stop_holder; stop_backdrop; cleanup_e2e' EXIT

start_backdrop
cd "$E2E_TMP"
start_torvenik
set_scale 1 100
select_length_cell 1
xdotool mousemove 100 120
expect_pointer left_ptr "over the map before measuring"

# From here on the other program has every click and Space.
"$TORVENIK_INPUT_COUNTER" hold >"$E2E_TMP/holder.out" 2>&1 &
HOLDER_PID=$!
wait_for grep -qx holding "$E2E_TMP/holder.out" || fail "the other program did not take the pointer and Space"

tap shift
wait_for main_window_hidden || fail "Shift started no road measurement"
glide 100 120 160 180
expect_pointer car_DownRight.cur "while measuring, the pointer held by another program"
told() { grep -c "$1" "$E2E_TMP/torvenik.log" || true; }
[ "$(told 'holds the pointer')" = 1 ] || fail "the refused pointer is told $(told 'holds the pointer') times on standard error:
$(cat "$E2E_TMP/torvenik.log")"
[ "$(told 'holds the Space key')" = 1 ] || fail "the refused Space is told $(told 'holds the Space key') times on standard error:
$(cat "$E2E_TMP/torvenik.log")"
pass "a refused pointer and Space: one line each on standard error, the car by name"

tap space
wait_for main_shown || fail "Space held by another program did not pause the road"
expect_pointer left_ptr "paused"
tap shift
wait_for main_window_hidden || fail "Shift did not resume"
glide 160 180 220 240
expect_pointer car_DownRight.cur "resumed"
[ "$(told 'holds the pointer')" = 1 ] || fail "the refused pointer is told again at the resume"
pass "Space still pauses; the resume tells nothing new"

kill -KILL "$TORVENIK_PID"
wait "$TORVENIK_PID" 2>/dev/null || true
stop_holder
# Nothing of the program ran at the kill, so the theme's arrow did not come back: the
# server shows the cursor the program had set, or none once that went with the process.
after_kill=$(shown_pointer)
[ "$after_kill" != left_ptr ] || fail "the arrow came back at the kill, so this test proves nothing"
pass "killed while measuring; the pointer left on the server: $after_kill"

start_torvenik
expect_pointer left_ptr "after the next start"
kill -0 "$TORVENIK_PID" || fail "the next start ended (lock still held?)"
pass "the next start runs and gives the arrow back"
