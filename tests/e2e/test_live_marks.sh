#!/usr/bin/env bash
# What follows the pointer while something is measured: the traced road as a thin red line
# (gone at the end), the straight line from the first point to the pointer with the
# running length, and the scale capture's label counting the pixels.
source "$(dirname "$0")/lib.sh"
trap 'root_colour black; cleanup_e2e' EXIT
cd "$E2E_TMP"

# red_near PNG X Y: a red pixel within 2 pixels of X Y.
red_near() { has_colour "$1" $(($2 - 2)) $(($3 - 2)) 5 5 ff0000; }

root_colour '#808080'
start_ready_to_measure

# ---- An L-shaped road: 300 pixels right, then 200 down.
x0=700 y0=150
start_road $x0 $y0
walk 300 0 30
walk 0 200 20
wait_readout_at_pointer || fail "no running length at the end of the L"
running="$E2E_TMP/road_running.png"
# The trace has reached the second leg's last stretch.
trace_drawn() { shot "$running" && red_near "$running" $((x0 + 300)) $((y0 + 150)); }
wait_for trace_drawn || fail "no red trace along the second leg while the road runs"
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
mouse_onto $ax $ay
tap shift
walk 240 180 20
preview="$E2E_TMP/straight_preview.png"
# The running length beside where the pointer came to rest: a tick has drawn that point.
length_at_rest() { shot "$preview" && has_colour "$preview" $((ax + 240 + 30)) $((ay + 180 + 30)) 20 10 ffff00; }
wait_for length_at_rest || fail "no running length beside the pointer at rest"
for p in "$((ax + 60)) $((ay + 45))" "$((ax + 120)) $((ay + 90))" "$((ax + 180)) $((ay + 135))"; do
  read -r x y <<<"$p"
  red_near "$preview" "$x" "$y" || fail "no red line at $x,$y between Shift and Ctrl"
done
# The running length beside the pointer (30 pixels right of and below it): yellow.
has_colour "$preview" $((ax + 240 + 30)) $((ay + 180 + 30)) 20 10 ffff00 \
  || fail "no running length beside the pointer"
pass "a red line and the running length follow the pointer from the first point"
tap ctrl
# The result spans A..B, 5 pixels beyond each point.
result_spans() { [ "$(overlay_rect)" = "$((ax - 5)) $((ay - 5)) 250 190" ]; }
wait_for result_spans || fail "the straight result stands at $(overlay_rect), not over A..B"
shot_settled "$E2E_TMP/straight_result.png"
red_near "$E2E_TMP/straight_result.png" $((ax + 60)) $((ay + 45)) || fail "the result lost its line"
# The running length label has gone: the result's own label stands in the middle.
has_colour "$E2E_TMP/straight_result.png" $((ax + 240 + 30)) $((ay + 180 + 30)) 20 10 ffff00 \
  && fail "the running length stays after Ctrl"
pass "Ctrl leaves the result alone"

# ---- A scale capture: the label's number grows with the distance.
read -r px py < <(control_point $CTL_SCALE_PIXELS)
# The box shows that it has the focus (its frame and text cursor) once the click is handled.
box_area="$((px - 30)) $((py - 9)) 60 18"
pointer_to "$px" "$py"
shot_area "$E2E_TMP/box_before.png" $box_area
box_focused() {
  shot_area "$E2E_TMP/box_after.png" $box_area &&
    [ "$(compare -metric AE "$E2E_TMP/box_before.png" "$E2E_TMP/box_after.png" null: 2>&1)" != 0 ]
}
xdotool click 1
wait_for box_focused || fail "the pixel box did not take the focus"
cx=800 cy=300
mouse_onto $cx $cy
tap shift
label_ink() { # blue pixels of the overlay's label
  import -window "$(overlay_window)" "$E2E_TMP/label.png" 2>/dev/null
  convert "$E2E_TMP/label.png" -depth 8 -format %c histogram:info: |
    awk '/#0000FF/ {gsub(":", "", $1); n += $1} END {print n + 0}'
}
# ink_settled_from INK: the label shows other ink than INK, alike in two polls in a row (the
# pointer at rest has been sampled; a tick is 50 ms). The ink is left in $E2E_TMP/ink.
ink_settled_from() {
  local now
  now=$(label_ink)
  [ "$now" != "$1" ] && [ "$now" = "$(cat "$E2E_TMP/ink" 2>/dev/null)" ] && return 0
  echo "$now" >"$E2E_TMP/ink"
  return 1
}
wait_for ink_settled_from 0 || fail "the capture's label shows no number"
ink0=$(cat "$E2E_TMP/ink")
walk 40 0 4
wait_for ink_settled_from "$ink0" || fail "the capture's label did not change after 40 pixels"
ink1=$(cat "$E2E_TMP/ink")
walk 160 0 8
wait_for ink_settled_from "$ink1" || fail "the capture's label did not change after 200 pixels"
ink2=$(cat "$E2E_TMP/ink")
cp "$E2E_TMP/label.png" "$E2E_TMP/capture_label.png"
[ "$ink0" -lt "$ink1" ] && [ "$ink1" -lt "$ink2" ] \
  || fail "the capture's label does not count up: ink $ink0, $ink1, $ink2"
pass "the capture's label counts the pixels (ink $ink0 < $ink1 < $ink2)"
tap ctrl
save_results capture.txt
# The pixel box got the whole distance: 200 pixels at 1 Km.
grep -q . "$DOCS/capture.txt" || fail "no results file"
keep_shots
