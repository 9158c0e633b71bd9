#!/usr/bin/env bash
# The scale from one press: with the pixel box selected, F3 on a map's scale bar writes the
# bar's length into the pixel box as a capture would, and marks the bar in red for a
# moment; F3 where no bar is shows a message and changes nothing. The scale is then proved
# by a road as long as the bar, which must measure exactly the scale's distance.
source "$(dirname "$0")/lib.sh"
trap 'root_colour black; cleanup_e2e' EXIT

cd "$E2E_TMP"  # not the documents folder, where the save dialog must open
# A map's paper with a scale bar: a 2-pixel line from x 700 to 937 (237 pixels between
# its end pixels) with end ticks, on a white box, and a road beside it.
bar_y=200
convert -size "$(xdpyinfo | awk '/dimensions:/ {print $2}')" xc:'#f2efe9' \
  -fill white -draw "rectangle 680,170 980,230" \
  -fill black -draw "rectangle 700,$bar_y 937,$((bar_y + 1))" \
  -draw "rectangle 700,$((bar_y - 8)) 701,$((bar_y + 1))" \
  -draw "rectangle 936,$((bar_y - 8)) 937,$((bar_y + 1))" \
  -draw "rectangle 950,$((bar_y - 6)) 954,$((bar_y + 1))" \
  -fill '#e8923c' -draw "rectangle 600,400 1200,405" "$E2E_TMP/map.png"
root_picture "$E2E_TMP/map.png"

xdotool mousemove 1100 950
start_torvenik
move_main 40 330
fill_box $CTL_SCALE_DISTANCE 2
click_control $CTL_SCALE_PIXELS  # the pixel box selected: the capture is armed

# Nothing bar-like under the pointer: a message, and no scale (no row can be selected).
mouse_onto 1000 700
xdotool key F3
wait_for message_box || fail "F3 on the empty map showed no message"
shot "$E2E_TMP/no_bar.png"
answer_message_box Return
grep -q 'F3 found no scale bar' "$E2E_TMP/torvenik.log" || fail "no line on standard error"
pass "F3 off any bar says so"

# On the bar, three pixels left of its middle and one below its top row: one short press.
mouse_onto 815 $((bar_y + 1))
xdotool key F3
red_on_bar() {
  shot_area "$E2E_TMP/mark.png" 690 $((bar_y - 10)) 260 20 &&
    has_colour "$E2E_TMP/mark.png" 702 "$bar_y" 4 2 ff0000 &&
    has_colour "$E2E_TMP/mark.png" 932 "$bar_y" 4 2 ff0000
}
wait_for red_on_bar || fail "the bar found is not marked in red from end to end"
beyond=$(pixel_at "$E2E_TMP/mark.png" 945 "$bar_y")
[ "${beyond,,}" = "ffffff" ] || fail "the mark runs beyond the bar: $beyond after its end"
pass "the bar is marked in red"
mark_gone() { shot_area "$E2E_TMP/after.png" 690 $((bar_y - 10)) 260 20 &&
  ! has_colour "$E2E_TMP/after.png" 690 $((bar_y - 10)) 260 20 ff0000; }
wait_for mark_gone || fail "the red mark stays"
pass "the mark goes after a moment"

# 2 Km / 237 pixel: a road of 237 pixels measures 2.00 Km exactly (236 would give 2.01,
# 238 1.99).
select_length_cell 1
start_road 700 600
walk 230 0 10
walk 7 0 1
wait_readout_at_pointer || fail "no running length at the end of the road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results bar.txt
expected=$'出発時刻,00:00\n1,,車(一般道),2.00Km,3分,00:03\n合計,2.00Km,3分'
expect_results "$DOCS/bar.txt" "$expected" "a road as long as the bar"
pass "F3 wrote 237 pixels: the bar's length, as a capture between its ends"

# On the frozen picture F3 comes through the picture's window and finds the bar on the
# picture, over a wrong scale of 100 pixels typed into the box before: a road of 237
# pixels on row 2 then measures 2.00 Km again.
fill_box $CTL_SCALE_PIXELS 100  # the pixel box selected, the capture armed
freeze_screen
mouse_onto 815 $((bar_y + 1))
xdotool key F3
wait_for red_on_bar || fail "the bar found on the frozen picture is not marked in red"
xdotool key Escape
wait_for frozen_gone || fail "Esc did not return to the desktop"
select_length_cell 2
start_road 700 600
walk 230 0 10
walk 7 0 1
wait_readout_at_pointer || fail "no running length at the end of the road on row 2"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end of row 2"
save_results bar2.txt
row2=$(results_text "$DOCS/bar2.txt" | awk -F, '$1 == 2 { print $4 }')
[ "$row2" = "2.00Km" ] || fail "row 2 holds ${row2:-nothing}, not 2.00Km: F3 did not read the bar on the picture"
pass "F3 on the frozen picture wrote the bar's 237 pixels"
keep_shots
