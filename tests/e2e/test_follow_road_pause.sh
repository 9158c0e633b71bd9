#!/usr/bin/env bash
# A road followed past the screen's edge: Shift starts on the main road of the town map
# (y = 384), Space pauses 140 pixels on, the map is panned 200 pixels to the left, and Shift
# resumes on a new picture at the paused spot (now 200 pixels further left); 100 pixels
# more, short of the crossing, and Ctrl ends. The row gets both stretches: 240 pixels,
# 2.40 Km at 1 Km per 100.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

trap 'keep_shots; stop_backdrop; cleanup_e2e' EXIT

cd "$E2E_TMP"
start_backdrop
xdotool mousemove 1100 950
start_torvenik
move_main 40 560  # away from the road, shown again at the pause
set_scale 1 100
select_length_cell 1

follow_roads
wait_for main_hidden || fail "the main window is in the way of the frozen picture"
# The crossing road along x = 672, on the first picture.
shot_area "$E2E_TMP/before_pan.png" 672 500 1 1
pointer_to 420 384
tap shift
glide 420 384 560 384 8
wait_resting_readout 560 384 || fail "no running length while following the road"
tap space
wait_for frozen_gone || fail "the frozen picture stayed at the pause"
wait_for main_shown || fail "the main window did not come back at the pause"

pan_backdrop
glide 560 384 360 384 10  # to where the paused spot of the road is now
tap shift
wait_for frozen_shown || fail "Shift did not take a new picture to resume on"
wait_for main_hidden || fail "the main window stays shown after resuming"
glide 360 384 460 384 8
wait_resting_readout 460 384 || fail "no running length after the resume"
# The new picture is of the panned map: the crossing road has moved 200 pixels left.
shot_area "$E2E_TMP/after_pan.png" 672 500 1 1
shot_area "$E2E_TMP/after_pan_road.png" 472 500 1 1
[ "$(pixel_at "$E2E_TMP/after_pan.png" 672 500)" != "$(pixel_at "$E2E_TMP/before_pan.png" 672 500)" ] &&
  [ "$(pixel_at "$E2E_TMP/after_pan_road.png" 472 500)" = "$(pixel_at "$E2E_TMP/before_pan.png" 672 500)" ] \
  || fail "the resume did not take a new picture of the panned map"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
wait_for main_shown || fail "the main window did not come back at the end"

save_results follow.txt
km=$(results_text "$DOCS/follow.txt" | awk -F, '$1 == 1 { sub("Km", "", $4); print $4 }')
awk -v v="$km" 'BEGIN { exit !(v != "" && v >= 2.38 && v <= 2.42) }' \
  || fail "row 1 holds ${km:-nothing} Km, not the 2.40 Km of both stretches"
pass "a road followed across a pause and a pan: row 1 has $km Km"
