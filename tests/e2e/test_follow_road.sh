#!/usr/bin/env bash
# 測定 → 道をたどって測定 on the town map filling the screen: the frozen picture is taken,
# Shift starts on the yellow main road, a click fixes a waypoint before the crossing and
# Ctrl ends down the crossing main road; the row gets the followed length (252 + 200
# pixels along the roads' middles, 4.52 Km at 1 Km per 100 pixels, less the corner cut).
# Then a waypoint clicked off the road is taken back with Backspace (the row gets the
# road's 180 pixels, not the detour), and Esc gives a third row back empty.
# The loupe shows the picture's pixels at the start and at the waypoints and is gone at
# the end; it is never in the picture itself: a fourth row, the first road again with the
# loupe off, gets the same length.
# test_follow_road_hidpi.sh runs it on a 3840x2160 desktop at a toolkit scale of 2.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

trap 'keep_shots; stop_backdrop; cleanup_e2e' EXIT

# row_km ROW: the length of ROW in the saved results file, without its unit.
row_km() { results_text "$DOCS/follow.txt" | awk -F, -v r="$1" '$1 == r { sub("Km", "", $4); print $4 }'; }
# within KM LOW HIGH
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }'; }

# loupe_at X Y on|off WHERE: the loupe beside the pointer at X Y magnifies the picture's
# main road (the map itself is gone), or with the option off there is none.
loupe_at() {
  if [ "$3" = off ]; then
    loupe_gone || fail "a loupe $4 with the option off"
    return
  fi
  wait_for loupe_beside "$1" "$2" || fail "no loupe $4: $(loupe_rect)"
  wait_for loupe_shows 0 0 fde293 \
    || fail "the loupe shows $(magnified "$E2E_TMP/loupe.png" 0 0) $4, not the main road"
}
# follow_first_road on|off: along the main road along y = 384 and round the corner down
# the main road along x = 672, with a waypoint before the crossing; the loupe checked. The
# picture is taken with the pointer where the loupe would stand over that road.
follow_first_road() {
  pointer_to 400 470
  follow_roads
  wait_for main_hidden || fail "the main window is in the way of the frozen picture"
  stop_backdrop  # from here on only the picture shows the map
  pointer_to 420 384
  # Where the loupe stood while the picture was taken (right of and above 400 470, below
  # where it stands now) the picture shows the map: none of the loupe's black.
  shot_settled "$E2E_TMP/picture_below_loupe.png" 424 362 200 84
  ! has_colour "$E2E_TMP/picture_below_loupe.png" 424 362 200 84 000000 \
    || fail "the loupe is in the frozen picture"
  loupe_at 420 384 "$1" "at the start"
  tap shift
  glide 420 384 600 384 8
  wait_resting_readout 600 384 || fail "no running length while following the road"
  xdotool click 1  # a waypoint before the crossing
  glide 600 384 672 384 8
  glide 672 384 672 584 8
  wait_resting_readout 672 584 || fail "no running length down the crossing road"
  loupe_at 672 584 "$1" "after the waypoint"
}

cd "$E2E_TMP"
start_backdrop
xdotool mousemove 1100 950
start_torvenik
move_main 40 330
set_scale 1 100
select_length_cell 1

# The main road along y = 384 meets the one along x = 672.
follow_first_road on
cp "$E2E_TMP/loupe.png" "$E2E_TMP/follow_loupe.png"
pass "the loupe shows the picture at the start and after a waypoint"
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
wait_for loupe_gone || fail "the loupe stays after the end of the followed road"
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

# The first road again on row 4, with the loupe off (設定 menu): no loupe, the same length.
activate_main
xdotool key alt+s
wait_for menu_open || fail "the 設定 menu did not open"
xdotool key l
wait_for menu_closed || fail "the 設定 menu stayed open"
select_length_cell 4
start_backdrop  # the map again, for the picture
follow_first_road off
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop on row 4"

save_results follow.txt
one=$(row_km 1) two=$(row_km 2) three=$(row_km 3) four=$(row_km 4)
within "$one" 4.45 4.53 || fail "row 1 holds ${one:-nothing} Km, not the followed 4.52 Km (less the corner)"
pass "row 1 got the followed length: $one Km"
within "$two" 1.79 1.81 || fail "row 2 holds ${two:-nothing} Km, not the road's 1.80 Km: Backspace did not take the waypoint back"
pass "Backspace took back the waypoint off the road: row 2 has $two Km"
[ -z "$three" ] || [ "$three" = "0" ] || fail "row 3 holds $three Km after Esc"
pass "Esc gave row 3 back empty"
[ "$four" = "$one" ] || fail "row 4 (the loupe off) holds ${four:-nothing} Km, row 1 (the loupe on) $one Km"
pass "the loupe changes nothing of the followed length"
