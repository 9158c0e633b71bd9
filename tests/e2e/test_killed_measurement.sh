#!/usr/bin/env bash
# SIGKILL in the middle of a road measurement: no handler of the program runs, so the car
# pointer stays on the X server and the instance lock goes with the process. The next
# start must run (no "already running" notice) and give the user's own arrow back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

start_backdrop
cd "$E2E_TMP"
start_torvenik
set_scale 1 100
select_length_cell 1
xdotool mousemove 100 120
expect_pointer left_ptr "over the map before measuring"
tap shift
wait_for main_window_hidden || fail "Shift started no road measurement"
glide 100 120 160 180
expect_pointer car_DownRight.cur "while measuring"

kill -KILL "$TORVENIK_PID"
wait "$TORVENIK_PID" 2>/dev/null || true
# Nothing of the program ran at the kill, so the theme's arrow did not come back: the
# server shows the cursor the program had set, or none once that went with the process.
after_kill=$(shown_pointer)
[ "$after_kill" != left_ptr ] || fail "the arrow came back at the kill, so this test proves nothing"
pass "killed while measuring; the pointer left on the server: $after_kill"

start_torvenik
expect_pointer left_ptr "after the next start"
kill -0 "$TORVENIK_PID" || fail "the next start ended (lock still held?)"
pass "the next start runs and gives the arrow back"
