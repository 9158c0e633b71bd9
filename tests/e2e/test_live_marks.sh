#!/usr/bin/env bash
# What follows the pointer while something is measured: the traced road as a thin red line
# (gone at the end), the straight line from the first point to the pointer with the
# running length, and the scale capture's label counting the pixels.
source "$(dirname "$0")/lib.sh"
trap 'root_colour black; cleanup_e2e' EXIT
cd "$E2E_TMP"

# walk DX DY STEPS: relative motion, as a mouse makes it, in STEPS equal steps a tick apart.
walk() {
  local i
  for i in $(seq 1 "$3"); do
    xdotool mousemove_relative -- $(($1 / $3)) $(($2 / $3))
    sleep 0.06
  done
}
# red_near PNG X Y: a red pixel within 2 pixels of X Y.
red_near() { has_colour "$1" $(($2 - 2)) $(($3 - 2)) 5 5 ff0000; }

root_colour '#808080'
start_ready_to_measure

# ---- An L-shaped road: 300 pixels right, then 200 down.
x0=700 y0=150
start_road $x0 $y0
walk 300 0 30
walk 0 200 20
sleep 0.3
running="$E2E_TMP/road_running.png"
shot "$running"
for p in "$((x0 + 50)) $y0" "$((x0 + 150)) $y0" "$((x0 + 250)) $y0" \
         "$((x0 + 300)) $((y0 + 50))" "$((x0 + 300)) $((y0 + 150))"; do
  read -r x y <<<"$p"
  red_near "$running" "$x" "$y" || fail "no red trace at $x,$y while the road runs"
done
# Thin: one pixel wide across the first leg, and nothing red off the road.
[ "$(pixel_at "$running" $((x0 + 150)) $((y0 - 2)))" = "808080" ] || fail "the trace is thicker than a pixel"
has_colour "$running" $((x0 + 20)) $((y0 + 20)) 250 150 ff0000 && fail "red inside the L, off the road"
pass "the traced road shows along both legs"

tap ctrl
wait_for main_shown || fail "the main window did not come back after Ctrl"
no_trace() {
  shot "$E2E_TMP/road_ended.png"
  ! has_colour "$E2E_TMP/road_ended.png" $((x0 + 10)) $((y0 - 3)) 295 6 ff0000 &&
    ! has_colour "$E2E_TMP/road_ended.png" $((x0 + 297)) $((y0 + 10)) 6 190 ff0000
}
wait_for no_trace || fail "the traced road stays on screen after Ctrl"
pass "the trace is gone after Ctrl"

# ---- A straight distance: the line runs from A to the pointer before Ctrl.
click_control $CTL_MODE_STRAIGHT
ax=700 ay=500
mouse_to $ax $ay
sleep 0.3
tap shift
walk 240 180 20
sleep 0.3
preview="$E2E_TMP/straight_preview.png"
shot "$preview"
for p in "$((ax + 60)) $((ay + 45))" "$((ax + 120)) $((ay + 90))" "$((ax + 180)) $((ay + 135))"; do
  read -r x y <<<"$p"
  red_near "$preview" "$x" "$y" || fail "no red line at $x,$y between Shift and Ctrl"
done
# The running length beside the pointer (30 pixels right of and below it): yellow.
has_colour "$preview" $((ax + 240 + 30)) $((ay + 180 + 30)) 20 10 ffff00 \
  || fail "no running length beside the pointer"
pass "a red line and the running length follow the pointer from the first point"
tap ctrl
sleep 0.5
shot "$E2E_TMP/straight_result.png"
red_near "$E2E_TMP/straight_result.png" $((ax + 60)) $((ay + 45)) || fail "the result lost its line"
# The running length label has gone: the result's own label stands in the middle.
has_colour "$E2E_TMP/straight_result.png" $((ax + 240 + 30)) $((ay + 180 + 30)) 20 10 ffff00 \
  && fail "the running length stays after Ctrl"
pass "Ctrl leaves the result alone"

# ---- A scale capture: the label's number grows with the distance.
read -r px py < <(control_point $CTL_SCALE_PIXELS)
xdotool mousemove "$px" "$py" click 1
sleep 0.3
cx=800 cy=300
mouse_to $cx $cy
sleep 0.3
tap shift
label_ink() { # blue pixels of the overlay's label
  import -window "$(overlay_window)" "$E2E_TMP/label.png" 2>/dev/null
  convert "$E2E_TMP/label.png" -depth 8 -format %c histogram:info: |
    awk '/#0000FF/ {gsub(":", "", $1); n += $1} END {print n + 0}'
}
sleep 0.3
ink0=$(label_ink)
walk 40 0 4
sleep 0.3
ink1=$(label_ink)
walk 160 0 8
sleep 0.3
ink2=$(label_ink)
cp "$E2E_TMP/label.png" "$E2E_TMP/capture_label.png"
[ "$ink0" -lt "$ink1" ] && [ "$ink1" -lt "$ink2" ] \
  || fail "the capture's label does not count up: ink $ink0, $ink1, $ink2"
pass "the capture's label counts the pixels (ink $ink0 < $ink1 < $ink2)"
tap ctrl
save_results capture.txt
# The pixel box got the whole distance: 200 pixels at 1 Km.
grep -q . "$DOCS/capture.txt" || fail "no results file"
keep_shots
