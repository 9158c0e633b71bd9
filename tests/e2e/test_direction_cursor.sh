#!/usr/bin/env bash
# Direction cursors as a user sees them: over a map whose pointer is the theme's arrow, a
# road measurement on a car row turns the pointer into the car facing the way the pointer
# moves (steps of 30 pixels, beyond the 20-pixel dead zone), Space and Ctrl give the arrow
# back, a resume shows the car again, and the next row (walking) shows the walker. The
# pointer picture is read back from the X server and compared with the cursor files.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

start_backdrop
cd "$E2E_TMP"
start_torvenik
set_scale 1 100
choose_transport 2 2 # row 2: 徒歩
select_length_cell 1

# Every place the pointer goes below lies left of the main window (x < 380), so that when
# the window comes back at a pause or an end the pointer is still over the map.
xdotool mousemove 100 120
expect_pointer left_ptr "over the map before measuring"

tap shift
wait_for main_window_hidden || fail "Shift started no road measurement (main window still shown)"
# A start shows the direction kept from before: UpRight when the program has just started.
expect_pointer car_UpRight.cur "at the start on a car row"
# The first move is compared with (0, 0), where the direction reference starts.
glide 100 120 340 360 30 0.1
expect_pointer car_DownRight.cur "moving right and down"
shot_with_pointer cursor-car.png 340 360
glide 340 360 130 360 30 0.1
expect_pointer car_DownLeft.cur "moving left"
pass "a car row: the car faces down-right, then down-left"

tap space
expect_pointer left_ptr "after Space (pause)"
tap shift
expect_pointer car_DownLeft.cur "at the resume (the direction is kept)"
glide 130 360 130 240 30 0.1
expect_pointer car_UpRight.cur "moving straight up"
glide 130 240 40 150 30 0.1
expect_pointer car_UpLeft.cur "moving left and up"
pass "Space gives the arrow back, Shift the car facing as before; up-right and up-left"

tap ctrl
wait_for main_window || fail "Ctrl did not end the measurement (main window hidden)"
expect_pointer left_ptr "after Ctrl (end)"
pass "Ctrl gives the theme's arrow back"

# The hand-off moved the selection to row 2, a walking row.
tap shift
wait_for main_window_hidden || fail "Shift started no measurement on row 2"
expect_pointer man_L.cur "at the start on a walking row facing up-left"
glide 40 150 280 150 30 0.1
expect_pointer man_R.cur "walking to the right"
tap ctrl
expect_pointer left_ptr "after Ctrl on the walking row"
pass "a walking row shows the walker facing left, then right"
