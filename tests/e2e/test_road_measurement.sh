#!/usr/bin/env bash
# A road measurement as a user makes it: scale 1 Km / 100 pixel, row 1's 距離 cell, Shift
# over the map, the pointer traced along two straight stretches with a pause (Space, moving
# while paused, Shift to resume) and Ctrl at the end; then 保存 through the menu. The
# results file holds the leg with its length, travel time at 40 km/h and arrival time.
source "$(dirname "$0")/lib.sh"


cd "$E2E_TMP"  # not the documents folder, where the save dialog must open
xdotool mousemove 1100 950
start_torvenik
# The user's own place for the main window; it must come back there after each hide.
move_main 40 330
read -r px py _ _ < <(window_rect "$(main_window)")
set_scale 1 100
select_length_cell 1

# 250 pixels right, then 250 down: 500 pixels, 5000 m at 10 m per pixel. The path keeps
# clear of the main window, which comes back at every pause.
read -r mx my mw mh < <(window_rect "$MAIN_WIN")
[ $((mx + mw)) -lt 940 ] || fail "the main window ($mx,$my ${mw}x$mh) covers the map area"

start_road 960 150
glide 960 150 1085 150
wait_resting_readout 1085 150 || fail "no running length before the pause"
tap space
wait_for main_shown || fail "the main window did not come back at the pause"
# Moves while paused do not count.
glide 1085 150 1085 250 10
glide 1085 250 1085 150 10
tap shift
wait_for main_hidden || fail "the main window stays shown after resuming"
glide 1085 150 1210 150
wait_resting_readout 1210 150 || fail "no running length while resting on the corner"
glide 1210 150 1210 400
wait_resting_readout 1210 400 || fail "no running length at the end of the road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
pass "measured with start, pause, resume and end"
main_at() { [ "$(window_rect "$(main_window)" | cut -d' ' -f1,2)" = "$px $py" ]; }
wait_for main_at || fail "the main window came back at $(window_rect "$(main_window)" | cut -d' ' -f1,2), not where it was ($px,$py)"
pass "the main window came back where the user had put it"

save_results road.txt
expected=$'出発時刻,00:00\n1,,車(一般道),5.00Km,8分,00:08\n合計,5.00Km,8分'
expect_results "$DOCS/road.txt" "$expected" "results file"
# 5 km at 40 km/h is 7.5 minutes: halves are rounded away from zero, to 8.
pass "leg line 1,,車(一般道),5.00Km,8分,00:08"
