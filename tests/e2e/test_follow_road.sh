#!/usr/bin/env bash
# 測定 → 道をたどって測定 on the town map filling the screen: the frozen picture is taken,
# Shift starts on the yellow main road, a click fixes a waypoint before the crossing and
# Ctrl ends down the crossing main road; the row gets the followed length (252 + 200
# pixels along the roads' middles, 4.52 Km at 1 Km per 100 pixels, less the corner cut).
# Then a waypoint clicked off the road is taken back with Backspace (the row gets the
# road's 180 pixels, not the detour), and Esc gives a third row back empty.
# test_follow_road_hidpi.sh runs it on a 3840x2160 desktop at a toolkit scale of 2.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

trap 'keep_shots; stop_backdrop; cleanup_e2e' EXIT

# follow_roads: 測定 → 道をたどって測定 (Alt+M, R), then waits for the picture.
follow_roads() {
  activate_main
  xdotool key alt+m
  wait_for menu_open || fail "the 測定 menu did not open"
  xdotool key r
  wait_for frozen_shown || fail "no frozen picture after 道をたどって測定"
  wait_for frozen_active || fail "the frozen picture did not get the keyboard focus"
}
# row_km ROW: the length of ROW in the saved results file, without its unit.
row_km() { results_text "$DOCS/follow.txt" | awk -F, -v r="$1" '$1 == r { sub("Km", "", $4); print $4 }'; }
# within KM LOW HIGH
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }'; }

cd "$E2E_TMP"
start_backdrop
xdotool mousemove 1100 950
start_torvenik
move_main 40 330
set_scale 1 100
select_length_cell 1

# The main road along y = 384 meets the one along x = 672.
follow_roads
wait_for main_hidden || fail "the main window is in the way of the frozen picture"
stop_backdrop  # from here on only the picture shows the map
pointer_to 420 384
tap shift
glide 420 384 600 384 8
wait_resting_readout 600 384 || fail "no running length while following the road"
xdotool click 1  # a waypoint before the crossing
glide 600 384 672 384 8
glide 672 384 672 584 8
wait_resting_readout 672 584 || fail "no running length down the crossing road"
# The red line runs along the followed road, round the corner.
shot_settled "$E2E_TMP/follow_preview.png" 380 340 340 290
has_colour "$E2E_TMP/follow_preview.png" 380 340 340 290 ff0000 \
  || fail "no red line along the followed road"
for p in "500 384" "672 500"; do
  read -r x y <<<"$p"
  has_colour "$E2E_TMP/follow_preview.png" $((x - 3)) $((y - 3)) 7 7 ff0000 \
    || fail "the red line does not pass the road's middle at $x,$y"
done
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
wait_for main_shown || fail "the main window did not come back at the end"
pass "a road followed on the frozen picture with a start, a waypoint and an end"

# A waypoint off the road, taken back; then the end further along the road.
select_length_cell 2
follow_roads
pointer_to 420 384
tap shift
glide 420 384 480 440 8
wait_resting_readout 480 440 || fail "no running length off the road"
xdotool click 1
glide 480 440 600 384 8
wait_resting_readout 600 384 || fail "no running length back on the road"
TAP_WAIT_MS=300 tap BackSpace
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop after Backspace"

# Esc gives the third row back as it was: empty.
select_length_cell 3
follow_roads
pointer_to 420 384
tap shift
glide 420 384 520 384 8
wait_resting_readout 520 384 || fail "no running length before Esc"
tap Escape
wait_for frozen_gone || fail "Esc did not return to the desktop"
wait_for main_shown || fail "the main window did not come back after Esc"

save_results follow.txt
one=$(row_km 1) two=$(row_km 2) three=$(row_km 3)
within "$one" 4.45 4.53 || fail "row 1 holds ${one:-nothing} Km, not the followed 4.52 Km (less the corner)"
pass "row 1 got the followed length: $one Km"
within "$two" 1.79 1.81 || fail "row 2 holds ${two:-nothing} Km, not the road's 1.80 Km: Backspace did not take the waypoint back"
pass "Backspace took back the waypoint off the road: row 2 has $two Km"
[ -z "$three" ] || [ "$three" = "0" ] || fail "row 3 holds $three Km after Esc"
pass "Esc gave row 3 back empty"
