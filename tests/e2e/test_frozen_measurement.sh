#!/usr/bin/env bash
# The frozen-screen mode with the program's own X picture: 測定 → 画面を固定して測定 shows a
# still picture of the desktop in a full-screen window of ours, and the engine takes the
# pointer and keys from that window's events. The same road as the live road test (Shift,
# Space, moving while paused, Shift, Ctrl) gives the same leg, and a straight distance
# between the same two points as a live one is drawn the same. test_frozen_hidpi.sh runs
# it on a 3840x2160 desktop at a toolkit scale of 2.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

frozen_window() { frozen_windows | head -n1; }
# The shots to look at go to TORVENIK_SHOTS when it is set.
trap 'keep_shots; stop_backdrop; cleanup_e2e' EXIT
# Everything happens this far right of where the live tests put it, clear of the main
# window, which is twice as large at a toolkit scale of 2.
OX=$(awk -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { print (s > 1 ? 1200 : 0) }')
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# Shots cover only what is checked: at 3840x2160 a whole-screen shot takes seconds.
# The map's two checked rectangles (600 200 300 300 and 60 360 240 120) lie in MAP_AREA.
MAP_AREA="60 200 840 300"
# shot_overlay_settled PNG: a still shot of the overlay, once it stands in one place.
overlay_still() { local r; r=$(overlay_rect) && shot_settled "$1" $r && [ "$(overlay_rect)" = "$r" ]; }
shot_overlay_settled() {
  wait_for overlay_still "$1" || fail "the overlay did not come to rest (wanted a still picture of it for $1)"
}
# differing_pixels A B X Y W H: how many pixels of the rectangle differ between two shots.
differing_pixels() {
  convert "$1" -crop "${5}x${6}+$3+$4" +repage "$E2E_TMP/crop_a.png"
  convert "$2" -crop "${5}x${6}+$3+$4" +repage "$E2E_TMP/crop_b.png"
  compare -metric AE "$E2E_TMP/crop_a.png" "$E2E_TMP/crop_b.png" null: 2>&1 || true
}

cd "$E2E_TMP"  # not the documents folder, where the save dialog must open
start_backdrop
xdotool mousemove 1100 950
shot_area "$E2E_TMP/map.png" $MAP_AREA
start_torvenik
move_main 40 330
set_scale 1 100
select_length_cell 1

freeze_screen
wait_for main_hidden || fail "the main window is in the way of the frozen picture"
read -r fx fy fw fh < <(window_rect "$(frozen_window)")
[ "$fx $fy $fw $fh" = "0 0 $SW $SH" ] || fail "the frozen picture covers $fx,$fy ${fw}x$fh, not the screen"
# The map under it goes away; the picture stays as it was, pixel for pixel, also where the
# main window stood (it was hidden before the picture was taken).
stop_backdrop
shot_settled "$E2E_TMP/frozen.png" $MAP_AREA
for p in "600 200 300 300" "60 360 240 120"; do
  read -r x y w h <<<"$p"
  diff=$(differing_pixels "$E2E_TMP/map.png" "$E2E_TMP/frozen.png" "$x" "$y" "$w" "$h")
  [ "$diff" = "0" ] || fail "the frozen picture differs from the map at $x,$y by $diff pixels"
done
pass "the frozen picture covers the screen and keeps the map after it is gone"

# The road of the live test: 250 pixels right, a pause with moves that do not count,
# 250 down; 500 pixels, 5000 m at 10 m per pixel.
pointer_to $((OX + 960)) 150
tap shift
glide $((OX + 960)) 150 $((OX + 1085)) 150
wait_resting_readout $((OX + 1085)) 150 || fail "no running length on the frozen picture"
# Our own window shows the row's car as the pointer, as every program's window does.
pointer_is_car() { [[ "$(shown_pointer)" == car_*.cur ]]; }
wait_for pointer_is_car || fail "the pointer over the picture is $(shown_pointer), not a car"
read -r ox oy ow oh < <(overlay_rect)
shot_area "$E2E_TMP/frozen_readout.png" "$ox" "$oy" "$ow" "$oh"
shot_area "$E2E_TMP/frozen_readout_map.png" 600 200 1 1
has_colour "$E2E_TMP/frozen_readout.png" "$ox" "$oy" "$ow" "$oh" ffff00 \
  || fail "the running length is not drawn above the frozen picture"
[ "$(pixel_at "$E2E_TMP/frozen_readout_map.png" 600 200)" != "000000" ] \
  || fail "the running length shows over the live desktop, not the frozen picture"
tap space
wait_for frozen_gone || fail "the frozen picture stayed at the pause"
wait_for main_shown || fail "the main window did not come back at the pause"
# The pause snapshot is of the frozen picture (the live desktop is black by now); its
# top-left corner, inside the red frame, shows the map.
shot_overlay_settled "$E2E_TMP/frozen_pause.png"
read -r ox oy ow oh < <(overlay_rect)
[ "$(pixel_at "$E2E_TMP/frozen_pause.png" $((ox + 5)) $((oy + 5)))" != "000000" ] \
  || fail "the pause snapshot shows the bare desktop, not the frozen picture"
glide $((OX + 1085)) 150 $((OX + 1085)) 250 10
glide $((OX + 1085)) 250 $((OX + 1085)) 150 10
tap shift
wait_for frozen_shown || fail "Shift did not take a new picture to resume on"
wait_for main_hidden || fail "the main window stays shown after resuming"
glide $((OX + 1085)) 150 $((OX + 1210)) 150
wait_resting_readout $((OX + 1210)) 150 || fail "no running length after the resume"
# The map had gone before the resume: the new picture shows the bare desktop.
shot_area "$E2E_TMP/frozen_resumed.png" 600 200 1 1
[ "$(pixel_at "$E2E_TMP/frozen_resumed.png" 600 200)" = "000000" ] \
  || fail "the resume did not take a new picture"
glide $((OX + 1210)) 150 $((OX + 1210)) 400
wait_resting_readout $((OX + 1210)) 400 || fail "no running length at the end of the road"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
wait_for main_shown || fail "the main window did not come back at the end"
pass "road measured on the frozen picture with start, pause (its snapshot of the picture), new picture, resume and end, the car as pointer"

save_results frozen_road.txt
expected=$'出発時刻,00:00\n1,,車(一般道),5.00Km,8分,00:08\n合計,5.00Km,8分'
expect_results "$DOCS/frozen_road.txt" "$expected" "results file"
pass "the same leg as the live road: 1,,車(一般道),5.00Km,8分,00:08"

# Straight distance, live then frozen, between the same points: 300 pixels, 3.00Km.
start_backdrop
click_control $CTL_MODE_STRAIGHT
ax=$((OX + 980)) ay=150 bx=$((OX + 1220)) by=330
# The marks grow with the scale as the texts do: the result reaches a disc's radius (5
# pixels at scale 1) beyond each point.
r=$(awk -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", 5 * s + 0.5 }')
span="$((ax - r)) $((ay - r)) $((bx - ax + 2 * r)) $((by - ay + 2 * r))"
overlay_spans() { [ "$(overlay_rect)" = "$span" ]; }
straight() { # NAME
  pointer_to $ax $ay
  tap shift
  glide $ax $ay $bx $by 10
  tap ctrl
  wait_for overlay_spans || fail "$1: the straight result spans $(overlay_rect), not A..B"
  shot_settled "$E2E_TMP/$1.png" $span
}
straight live_straight
xdotool mousemove $((ax + 10)) $((ay + 10))
freeze_screen
pointer_to $ax $ay
tap shift
wait_for overlay_corner_at "$((ax - r)) $((ay - r))" || fail "no first point on the frozen picture"
shot_area "$E2E_TMP/frozen_first_point.png" $((ax - r)) $((ay - r)) $((2 * r)) $((2 * r))
has_colour "$E2E_TMP/frozen_first_point.png" $((ax - 1)) $((ay - 1)) 3 3 ff0000 \
  || fail "no red disc at A on the frozen picture"
glide $ax $ay $bx $by 10
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop after the straight distance"
wait_for overlay_spans || fail "frozen: the straight result spans $(overlay_rect), not A..B"
shot_settled "$E2E_TMP/frozen_straight.png" $span
diff=$(differing_pixels "$E2E_TMP/live_straight.png" "$E2E_TMP/frozen_straight.png" $span)
[ "$diff" = "0" ] || fail "the frozen straight result differs from the live one by $diff pixels"
pass "the straight result on the frozen picture is the live one, label and marks alike"
